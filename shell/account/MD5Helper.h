#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

// The request signature's hash: MD5 over the bytes of a text as 32 upper-case hexadecimal digits.
class MD5Helper final {
 public:
  static engine::CryptoResult<std::string> CreateMD5(std::string_view text);
};
