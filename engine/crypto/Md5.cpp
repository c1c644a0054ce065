#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

namespace engine {

CryptoResult<Md5::Bytes> Md5::Digest(std::string_view bytes) {
  Bytes digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size()) {
    return CryptoResult<Bytes>::Failure("OpenSSL has no MD5 digest here");
  }
  return digest;
}

CryptoResult<std::string> Md5::Hex(std::string_view bytes, HexCase hexCase) {
  CryptoResult<Bytes> digest = Digest(bytes);
  if (!digest) return CryptoResult<std::string>::Failure(digest.error());
  const char* digits = hexCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (uint8_t b : digest.value()) {
    out += digits[b >> 4];
    out += digits[b & 0x0f];
  }
  return out;
}

}  // namespace engine
