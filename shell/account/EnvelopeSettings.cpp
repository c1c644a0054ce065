/*
 * Reads the envelope values through an installed configuration function, checks them one by one
 * and keeps the outcome for the whole process. Read stops at the first value that breaks its rule
 * and returns that setting's name and the reason with null settings. Current caches this result,
 * good or bad, until SetConfiguration clears it. AllowLoopbackHttp goes past the cache and asks
 * the configuration directly, so it works even when the keys are missing.
 */
#include "shell/account/EnvelopeSettings.h"

#include <utility>

#include "engine/core/Log.h"

namespace {

struct Shared {
  EnvelopeSettings::Configuration configuration;
  std::optional<EnvelopeSettings::Checked> checked;  // none until read
};

// A function-local static is built on first use, so the order in which other files' statics are
// initialised does not matter.
Shared& State() {
  static Shared shared;
  return shared;
}

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Empty when the text has `length` characters that all pass `allowed`, else the rule.
template <class Allowed>
std::string CheckCharacters(const std::string& text, size_t length, Allowed allowed,
                            std::string_view rule) {
  // Counts bytes, so a character that takes several bytes in UTF-8 counts as several.
  if (text.size() != length) return std::string(rule);
  for (char c : text) {
    if (!allowed(c)) return std::string(rule);
  }
  return {};
}

}  // namespace

EnvelopeSettings::Checked EnvelopeSettings::Read(const Configuration& configuration) {
  auto value = [&](std::string_view name) -> std::optional<std::string> {
    if (!configuration) return std::nullopt;
    return configuration(std::string(kKeyPrefix) + std::string(name));
  };
  // Takes the setting's name and the broken rule, never the value, because Current writes both to
  // the log.
  auto fail = [](std::string name, std::string reason) {
    return Checked{nullptr, std::move(name), std::move(reason)};
  };

  const auto requestKey = value("REQUEST_AES_KEY");
  if (!requestKey) return fail("REQUEST_AES_KEY", "not set");
  if (std::string broken =
          CheckCharacters(*requestKey, 16, IsLetterOrDigit, "must be 16 letters or digits");
      !broken.empty()) {
    return fail("REQUEST_AES_KEY", broken);
  }
  const auto replyIv = value("REPLY_AES_IV");
  if (!replyIv) return fail("REPLY_AES_IV", "not set");
  if (std::string broken =
          CheckCharacters(*replyIv, 16, IsLetterOrDigit, "must be 16 letters or digits");
      !broken.empty()) {
    return fail("REPLY_AES_IV", broken);
  }
  const auto xml = value("PUBLIC_KEY_RSA_XML");
  if (!xml) return fail("PUBLIC_KEY_RSA_XML", "not set");
  engine::CryptoResult<engine::RsaPublicKey> key = engine::RsaPublicKey::FromXml(*xml);
  if (!key) return fail("PUBLIC_KEY_RSA_XML", key.error());
  // The server's key is RSA-512: weak, but the server decides, and only the per-request IV rides
  // on it. A shorter modulus could not even carry the IV with its padding.
  if (key.value().modulus().size() < 64) {
    return fail("PUBLIC_KEY_RSA_XML", "the modulus is shorter than 64 bytes");
  }
  // The exponent is compared as big-endian bytes: 1 * 65536 + 0 * 256 + 1 = 65537. The explicit
  // length 3 is needed because the zero byte would otherwise end the string after one character.
  if (key.value().exponent() != std::string("\x01\x00\x01", 3)) {
    return fail("PUBLIC_KEY_RSA_XML", "the exponent is not 65537");
  }
  const auto signKey = value("SIGN_KEY");
  if (!signKey) return fail("SIGN_KEY", "not set");
  if (std::string broken = CheckCharacters(
          *signKey, 15, [](char c) { return c >= 0x20 && c <= 0x7e; },
          "must be 15 printable ASCII characters");
      !broken.empty()) {
    return fail("SIGN_KEY", broken);
  }
  bool allowLoopbackHttp = false;
  // Unset is fine and means false, but any text other than the two words fails the whole set.
  if (const auto allow = value("allow_loopback_http")) {
    if (*allow != "true" && *allow != "false") {
      return fail("allow_loopback_http", "must be true or false");
    }
    allowLoopbackHttp = *allow == "true";
  }
  // The constructor is private, which rules out std::make_shared.
  return Checked{std::shared_ptr<const EnvelopeSettings>(new EnvelopeSettings(
                     *requestKey, *replyIv, std::move(key).value(), *signKey, allowLoopbackHttp)),
                 {},
                 {}};
}

void EnvelopeSettings::SetConfiguration(Configuration configuration) {
  State().configuration = std::move(configuration);
  // Forces a new read on next use; callers still holding the earlier settings keep them alive
  // through their shared_ptr.
  State().checked.reset();
}

std::shared_ptr<const EnvelopeSettings> EnvelopeSettings::Current() {
  Shared& state = State();
  // A failed read is cached too, so it is not tried again, though the warning below is logged on
  // each call.
  if (!state.checked) state.checked = Read(state.configuration);
  if (!state.checked->settings) {
    engine::Log::Warning("Failed to read envelope settings '" + state.checked->name +
                         "': " + state.checked->reason);
  }
  return state.checked->settings;
}

bool EnvelopeSettings::AllowLoopbackHttp() {
  const Configuration& configuration = State().configuration;
  if (!configuration) return false;
  const auto allow = configuration(std::string(kKeyPrefix) + "allow_loopback_http");
  return allow && *allow == "true";
}
