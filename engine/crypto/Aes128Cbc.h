#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace engine {

// AES-128 in CBC mode with PKCS#7 padding, one pass over the whole text. Bytes travel in
// std::string.
class Aes128Cbc final {
 public:
  static constexpr size_t kKeySize = 16;
  static constexpr size_t kIvSize = 16;
  static constexpr size_t kBlockSize = 16;

  // Fails for a key or IV that is not 16 bytes.
  static CryptoResult<std::string> Encrypt(std::string_view key, std::string_view iv,
                                           std::string_view plaintext);
  // Fails for a key or IV that is not 16 bytes, a cipher text that is not a whole number of
  // blocks, and a bad padding (a wrong key or IV shows as one).
  static CryptoResult<std::string> Decrypt(std::string_view key, std::string_view iv,
                                           std::string_view ciphertext);
};

}  // namespace engine
