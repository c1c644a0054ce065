#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/crypto/RsaPublicKey.h"

// The values of the encrypted request envelope. They are whatever the account and payment server
// expects, so they come from the program's configuration (the keys "shell_envelope." + name),
// never from code, and are checked when read: REQUEST_AES_KEY and REPLY_AES_IV 16 letters or
// digits, PUBLIC_KEY_RSA_XML an RSA key with a modulus of at least 64 bytes and the exponent
// 65537, SIGN_KEY 15 printable ASCII characters. "allow_loopback_http" ("true" or "false", unset
// is false) lets tests post over plain http to 127.0.0.1. No value ever reaches a log, a screen
// or the stored settings: errors name the setting and the rule it broke, never its text.
class EnvelopeSettings final {
 public:
  // One key of the program's configuration; none when the key is not set.
  using Configuration = std::function<std::optional<std::string>(std::string_view key)>;
  static constexpr std::string_view kKeyPrefix = "shell_envelope.";

  // The checked settings, or the first setting that is missing or broken and why.
  struct Checked {
    std::shared_ptr<const EnvelopeSettings> settings;
    std::string name;
    std::string reason;
  };
  static Checked Read(const Configuration& configuration);

  // Installs the configuration they are read from (the program does at start; tests install
  // their own); the settings are read again on next use. Without one every setting is missing.
  static void SetConfiguration(Configuration configuration);
  // The one shared set, read on first use. Null when a setting is missing or broken: each call
  // then logs "Failed to read envelope settings '<name>': <reason>".
  static std::shared_ptr<const EnvelopeSettings> Current();
  // The test setting "allow_loopback_http" alone, for the plain requests (which need no keys):
  // true only when it is set to "true".
  static bool AllowLoopbackHttp();

  const std::string& REQUEST_AES_KEY() const { return requestAesKey_; }
  const std::string& REPLY_AES_IV() const { return replyAesIv_; }
  const std::string& SIGN_KEY() const { return signKey_; }
  // PUBLIC_KEY_RSA_XML, read.
  const engine::RsaPublicKey& publicKey() const { return publicKey_; }
  bool allowLoopbackHttp() const { return allowLoopbackHttp_; }

 private:
  EnvelopeSettings(std::string requestAesKey, std::string replyAesIv,
                   engine::RsaPublicKey publicKey, std::string signKey, bool allowLoopbackHttp)
      : requestAesKey_(std::move(requestAesKey)),
        replyAesIv_(std::move(replyAesIv)),
        publicKey_(std::move(publicKey)),
        signKey_(std::move(signKey)),
        allowLoopbackHttp_(allowLoopbackHttp) {}

  std::string requestAesKey_;
  std::string replyAesIv_;
  engine::RsaPublicKey publicKey_;
  std::string signKey_;
  bool allowLoopbackHttp_;
};
