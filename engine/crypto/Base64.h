#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace engine {

// Standard Base64 (RFC 4648, "+" and "/", "=" padding, no line breaks). Bytes travel in
// std::string.
class Base64 final {
 public:
  static std::string Encode(std::string_view bytes);
  // Strict: only the standard alphabet, no whitespace, a length that is a multiple of 4, at most
  // two "=" and only at the end, and the unused bits of the last group zero. Anything else is a
  // failure, so one cipher text never has two spellings.
  static CryptoResult<std::string> Decode(std::string_view text);
};

}  // namespace engine
