/*
 * Turns text into Base64 cipher text and back, and makes random IVs. The forms without a key take
 * it from the current envelope settings and pass it to the forms that expect one. Failures come
 * back in the Result, so test it before reading the value.
 */
#include "shell/account/AESHelper.h"

#include <memory>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/RandomAlphanumeric.h"
#include "shell/account/EnvelopeSettings.h"

namespace {

using Result = engine::CryptoResult<std::string>;

Result MissingSettings() { return Result::Failure("the envelope settings are missing or broken"); }

}  // namespace

Result AESHelper::Encrypt(std::string_view text, std::string_view iv) {
  // Holding the shared pointer keeps the settings alive while their key is in use.
  const std::shared_ptr<const EnvelopeSettings> settings = EnvelopeSettings::Current();
  if (!settings) return MissingSettings();
  return Encrypt(text, settings->REQUEST_AES_KEY(), iv);
}

Result AESHelper::Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
  Result cipher = engine::Aes128Cbc::Encrypt(key, iv, text);
  if (!cipher) return cipher;
  return engine::Base64::Encode(cipher.value());
}

Result AESHelper::Decrypt(std::string_view text, std::string_view iv) {
  const std::shared_ptr<const EnvelopeSettings> settings = EnvelopeSettings::Current();
  if (!settings) return MissingSettings();
  return Decrypt(text, settings->REQUEST_AES_KEY(), iv);
}

Result AESHelper::Decrypt(std::string_view text, std::string_view key, std::string_view iv) {
  Result cipher = engine::Base64::Decode(text);
  // The prefix tells a broken encoding from a failed decryption.
  if (!cipher) return Result::Failure("not Base64: " + cipher.error());
  return engine::Aes128Cbc::Decrypt(key, iv, cipher.value());
}

Result AESHelper::GenerateIV(int n) {
  // Checked before the cast, which would turn -1 into a huge size.
  if (n < 0) return Result::Failure("a negative length");
  return engine::RandomAlphanumeric(static_cast<size_t>(n));
}
