#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "shell/sdk/bridge/BuiltInBridge.h"

namespace sdk::bridge {

// A stand-by bridge that nothing chooses: logging and test mode on, the published documents as
// pages and the test payment backend in its configuration, and no page is opened.
class DefaultProxy final : public BuiltInBridge {
 public:
  // Throws std::runtime_error when the settings do not read.
  static std::unique_ptr<DefaultProxy> Create();
  std::string className() const override { return "DefaultProxy"; }

  static void SetTestJson(nlohmann::ordered_json obj);
  static const nlohmann::ordered_json& GetTestJson();
  static void ResetForTest();

 private:
  using BuiltInBridge::BuiltInBridge;
};

}  // namespace sdk::bridge
