#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/account/EnvelopeSettings.h"

namespace envelope_testing {

// This suite's own values; nothing in the program holds a built-in one.
constexpr const char* kRequestAesKey = "0123456789abcdef";
constexpr const char* kReplyAesIv = "ReplyIV123456789";
constexpr const char* kSignKey = "abcdefghijklmno";
// The bytes that the scripted secure source hands out for the IV "fedcba9876543210" (255 is
// drawn again).
inline const std::vector<uint8_t> kIvBytes = {255, 93, 30, 29, 28, 27, 26, 61, 60,
                                              59,  58, 57, 56, 55, 54, 53, 52};
constexpr const char* kIv = "fedcba9876543210";

// A program configuration as "shell_envelope." keys would set it: name → value.
using Values = std::map<std::string, std::string, std::less<>>;

inline Values TestValues(std::string publicKeyXml) {
  return {{"REQUEST_AES_KEY", kRequestAesKey},
          {"REPLY_AES_IV", kReplyAesIv},
          {"PUBLIC_KEY_RSA_XML", std::move(publicKeyXml)},
          {"SIGN_KEY", kSignKey}};
}

inline EnvelopeSettings::Configuration ConfigurationOf(Values values) {
  return [values = std::move(values)](std::string_view key) -> std::optional<std::string> {
    if (!key.starts_with(EnvelopeSettings::kKeyPrefix)) return std::nullopt;
    const auto it = values.find(key.substr(EnvelopeSettings::kKeyPrefix.size()));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

// Installs a configuration for the scope and leaves none behind.
class ScopedEnvelopeConfiguration final {
 public:
  explicit ScopedEnvelopeConfiguration(Values values) { Set(std::move(values)); }
  ~ScopedEnvelopeConfiguration() { EnvelopeSettings::SetConfiguration({}); }
  ScopedEnvelopeConfiguration(const ScopedEnvelopeConfiguration&) = delete;
  ScopedEnvelopeConfiguration& operator=(const ScopedEnvelopeConfiguration&) = delete;
  void Set(Values values) {
    EnvelopeSettings::SetConfiguration(ConfigurationOf(std::move(values)));
  }
};

}  // namespace envelope_testing
