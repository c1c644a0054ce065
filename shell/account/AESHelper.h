#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

// AES text encryption of the shell: AES-128-CBC with PKCS#7 over the UTF-8 bytes of a text, the
// key and IV taken as the UTF-8 bytes of 16-character texts, the cipher text as standard Base64.
// The forms without a key use REQUEST_AES_KEY of the envelope settings and fail while those are
// missing or broken.
class AESHelper final {
 public:
  static engine::CryptoResult<std::string> Encrypt(std::string_view text, std::string_view iv);
  static engine::CryptoResult<std::string> Encrypt(std::string_view text, std::string_view key,
                                                   std::string_view iv);
  // Fails for text that is not strict Base64, a bad padding and a key or IV of the wrong length.
  static engine::CryptoResult<std::string> Decrypt(std::string_view text, std::string_view iv);
  static engine::CryptoResult<std::string> Decrypt(std::string_view text, std::string_view key,
                                                   std::string_view iv);
  // n letters and digits from the secure random source.
  static engine::CryptoResult<std::string> GenerateIV(int n);
};
