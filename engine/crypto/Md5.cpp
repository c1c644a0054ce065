#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

namespace engine {
namespace {

// Fetched once: an implicit fetch on every call walks the provider's algorithm tables. None
// where no provider offers MD5.
const EVP_MD* Md5Digest() {
  static EVP_MD* const md = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return md;
}

}  // namespace

CryptoResult<Md5::Bytes> Md5::Digest(std::string_view bytes) {
  Bytes digest{};
  unsigned int length = 0;
  if (Md5Digest() == nullptr ||
      EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, Md5Digest(), nullptr) != 1 ||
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
