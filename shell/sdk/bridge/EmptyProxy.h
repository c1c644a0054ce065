#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "shell/sdk/bridge/BuiltInBridge.h"

namespace sdk::bridge {

// The stand-by bridge the manager serves when the fixed one cannot be created: no configuration,
// no header, no host, every A/B switch 0, and no page is opened. It comes up whatever the settings
// file holds.
class EmptyProxy final : public BuiltInBridge {
 public:
  static std::unique_ptr<EmptyProxy> Create();
  std::string className() const override { return "EmptyProxy"; }

  static void SetTestJson(nlohmann::ordered_json obj);
  static const nlohmann::ordered_json& GetTestJson();
  static void ResetForTest();

 private:
  using BuiltInBridge::BuiltInBridge;
};

}  // namespace sdk::bridge
