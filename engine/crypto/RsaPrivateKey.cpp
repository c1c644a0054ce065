/*
 * Generates an RSA key pair, publishes its public half as XML and decrypts PKCS#1 v1.5 blocks with
 * the private half. Generate builds the XML once from the modulus and exponent, so PublicXml()
 * needs no OpenSSL call. Decryption makes a new context for each call and leaves the shared key as
 * it is.
 */
#include "engine/crypto/RsaPrivateKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "engine/crypto/Base64.h"

namespace engine {
namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

// One of the key's numbers, big-endian; empty when the key has no such number.
std::string Number(const EVP_PKEY* key, const char* name) {
  // Left null, this makes OpenSSL allocate the number, which is then ours to free.
  BIGNUM* bn = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &bn) != 1) return {};
  // BN_num_bytes counts only the significant bytes, so there is no leading zero: 65537 comes out
  // as 01 00 01, which is "AQAB" in Base64.
  std::string out(static_cast<size_t>(BN_num_bytes(bn)), '\0');
  BN_bn2bin(bn, reinterpret_cast<unsigned char*>(out.data()));
  BN_free(bn);
  return out;
}

}  // namespace

CryptoResult<RsaPrivateKey> RsaPrivateKey::Generate(int bits) {
  using Result = CryptoResult<RsaPrivateKey>;
  if (bits < 512) return Result::Failure("an RSA key needs at least 512 bits");
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits));
  if (key == nullptr) return Result::Failure("OpenSSL failed to generate the key");
  RsaPrivateKey result;
  // The shared pointer takes the key before anything else can fail, so the early return below
  // frees it.
  result.key_ = std::shared_ptr<EVP_PKEY>(key, KeyFree{});
  const std::string n = Number(key, OSSL_PKEY_PARAM_RSA_N);
  const std::string e = Number(key, OSSL_PKEY_PARAM_RSA_E);
  if (n.empty() || e.empty()) return Result::Failure("OpenSSL gave a key without its numbers");
  result.publicXml_ = "<RSAKeyValue><Modulus>" + Base64::Encode(n) + "</Modulus><Exponent>" +
                      Base64::Encode(e) + "</Exponent></RSAKeyValue>";
  return result;
}

CryptoResult<std::string> RsaPrivateKey::DecryptPkcs1v15(std::string_view block) const {
  using Result = CryptoResult<std::string>;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
      EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr), &EVP_PKEY_CTX_free);
  const auto* in = reinterpret_cast<const unsigned char*>(block.data());
  size_t length = 0;
  // The last call, with a null output, only asks how much room the plaintext may need.
  if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_decrypt(ctx.get(), nullptr, &length, in, block.size()) != 1) {
    return Result::Failure("OpenSSL refused to decrypt with the key");
  }
  std::string out(length, '\0');
  if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, in,
                       block.size()) != 1) {
    return Result::Failure("the block does not decrypt under the key");
  }
  // The second call has replaced the upper bound in length with the true size. With a 2048-bit
  // key, 256 bytes are set aside and a 16-byte message shrinks the string to 16.
  out.resize(length);
  return out;
}

}  // namespace engine
