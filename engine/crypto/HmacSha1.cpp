/*
 * Computes HMAC-SHA1 through OpenSSL's EVP_MAC interface, with a hexadecimal form and a comparison
 * for checking a MAC. Hex builds on Mac and passes its failure on unchanged. Each call makes its
 * own context, and only the fetched algorithm is shared.
 */
#include "engine/crypto/HmacSha1.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>

namespace engine {
namespace {

// Fetched once: an implicit fetch on every call walks the provider's algorithm tables.
EVP_MAC* HmacAlgorithm() {
  static EVP_MAC* const mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  return mac;
}

struct CtxFree {
  void operator()(EVP_MAC_CTX* ctx) const { EVP_MAC_CTX_free(ctx); }
};

}  // namespace

CryptoResult<HmacSha1::Bytes> HmacSha1::Mac(std::string_view key, std::string_view message) {
  auto fail = [] { return CryptoResult<Bytes>::Failure("OpenSSL has no HMAC-SHA1 here"); };
  if (HmacAlgorithm() == nullptr) return fail();
  std::unique_ptr<EVP_MAC_CTX, CtxFree> ctx(EVP_MAC_CTX_new(HmacAlgorithm()));
  if (!ctx) return fail();
  // OSSL_PARAM takes a non-const pointer, hence a local array; the length 0 below tells OpenSSL to
  // measure the string itself. The array must live until EVP_MAC_init has read it.
  char digestName[] = "SHA1";
  const OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
      OSSL_PARAM_construct_end(),
  };
  // An empty key is a key of zero bytes; OpenSSL wants a non-null pointer for it.
  static const unsigned char kNoKey = 0;
  const auto* keyBytes = key.empty() ? &kNoKey : reinterpret_cast<const unsigned char*>(key.data());
  Bytes out{};
  size_t length = 0;
  // The steps short-circuit, so update and final run only after a good init. A length other than
  // 20 also counts as failure.
  if (EVP_MAC_init(ctx.get(), keyBytes, key.size(), params) != 1 ||
      EVP_MAC_update(ctx.get(), reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1 ||
      EVP_MAC_final(ctx.get(), out.data(), &length, out.size()) != 1 || length != out.size()) {
    return fail();
  }
  return out;
}

CryptoResult<std::string> HmacSha1::Hex(std::string_view key, std::string_view message) {
  CryptoResult<Bytes> mac = Mac(key, message);
  if (!mac) return CryptoResult<std::string>::Failure(mac.error());
  constexpr const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(40);
  for (uint8_t b : mac.value()) {
    // High half first: the byte 0xa3 becomes "a3".
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0f];
  }
  return out;
}

bool HmacSha1::ConstantTimeEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Two empty views are equal, and their data pointers may be null, so they never reach
  // CRYPTO_memcmp.
  if (a.empty()) return true;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine
