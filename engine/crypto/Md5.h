#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace engine {

// MD5 over bytes. Not for anything that must resist an attacker: it exists because peers that
// we do not control name and sign things with it.
class Md5 final {
 public:
  using Bytes = std::array<uint8_t, 16>;
  enum class HexCase { Lower, Upper };

  // Fails only where the library offers no MD5 (a FIPS-only configuration).
  static CryptoResult<Bytes> Digest(std::string_view bytes);
  // The digest as 32 hexadecimal digits, two per byte in digest order.
  static CryptoResult<std::string> Hex(std::string_view bytes, HexCase hexCase);
};

}  // namespace engine
