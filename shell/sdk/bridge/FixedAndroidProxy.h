#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "shell/sdk/bridge/BuiltInBridge.h"

namespace sdk::bridge {

// The bridge of this program: the configuration JSON and device header with the build's settings
// (resource "Sdk/FixedBridge"), logging and test mode off, the built-in A/B switches, and the
// configured privacy and terms pages opened in the system browser.
class FixedAndroidProxy final : public BuiltInBridge {
 public:
  // Throws std::runtime_error when the settings do not read: better no bridge than a bridge
  // serving half a configuration.
  static std::unique_ptr<FixedAndroidProxy> Create();
  std::string className() const override { return "FixedAndroidProxy"; }

  // The A/B values shared by every bridge of this class.
  static void SetTestJson(nlohmann::ordered_json obj);
  static const nlohmann::ordered_json& GetTestJson();
  // The built-in A/B values again, for tests.
  static void ResetForTest();

 private:
  using BuiltInBridge::BuiltInBridge;
};

}  // namespace sdk::bridge
