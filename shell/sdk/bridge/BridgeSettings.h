#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace sdk::bridge {

// The values of the built-in bridges that are settings of the build rather than code: service
// tokens, ad unit and crash-report ids, page and backend addresses, the device header's identifiers
// and the placeholders. They live in the resource "Sdk/FixedBridge"; the rest of the configuration
// and device-header JSON is fixed here, in code.
struct BridgeSettings {
  static constexpr const char* kResourcePath = "Sdk/FixedBridge";

  // The configuration JSON's values by role.
  nlohmann::ordered_json fromSdk;  // the attribution tokens, in their order
  std::string analyticsUrl;
  std::string privacyUrl;
  std::string mail;
  std::string termsUrl;
  std::string refundUrl;
  std::string payPageUrl;
  std::string paySiteUrl;
  std::string backendUrl;
  std::string crashReportId;
  std::string adHost;
  std::string rewardAdUnit;
  std::string fullAdUnit;
  std::string openAdUnit;
  // The device header's identifiers.
  std::string googleAid;
  std::string uuid;
  std::string idfv;
  std::string packageName;
  // Placeholders answered for "email" and "host", and the stand-by bridges' application name.
  std::string email;
  std::string host;
  std::string placeholderAppName;
  // The pages and backend of the default bridge.
  std::string defaultPrivacyUrl;
  std::string defaultTermsUrl;
  std::string defaultBackendUrl;
  // The package the facade's HasAmazon asks about.
  std::string shoppingAppPackage;

  // Every value, or std::runtime_error naming what does not read.
  static BridgeSettings Load();
  // What reads; blanks for the rest. For the empty bridge, which must come up whatever the file.
  static BridgeSettings LoadOrBlank();

  // The configuration JSON: compact, members in their fixed order, with the one space before
  // "h5_currency".
  std::string ConfigText(int productId) const;
  // The device-header JSON: compact, members in their fixed order.
  std::string HeaderText(int productId) const;
};

}  // namespace sdk::bridge
