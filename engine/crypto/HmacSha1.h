#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace engine {

// HMAC with SHA-1 (RFC 2104) over bytes, for integrity checks of stored data that we write and
// read ourselves. Any key length is allowed; a key longer than SHA-1's block is hashed first, as
// the RFC says.
class HmacSha1 final {
 public:
  using Bytes = std::array<uint8_t, 20>;

  // Fails only where the library offers no HMAC or SHA-1 (a restricted configuration).
  static CryptoResult<Bytes> Mac(std::string_view key, std::string_view message);
  // The MAC as 40 lower-case hexadecimal digits, two per byte in order.
  static CryptoResult<std::string> Hex(std::string_view key, std::string_view message);

  // Whether two texts are equal, taking the same time whatever their contents (only their
  // lengths may show), so comparing a received MAC leaks nothing of the right one.
  static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace engine
