#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

struct evp_pkey_st;  // OpenSSL's EVP_PKEY

namespace engine {

// An RSA public key. Copies share one immutable key.
class RsaPublicKey final {
 public:
  // The XML key-value form: <RSAKeyValue><Modulus>…</Modulus><Exponent>…</Exponent></RSAKeyValue>
  // with Base64 (strict) big-endian numbers; whitespace between elements and around the numbers
  // is allowed. Any other element, attribute or markup is refused, a private key's parts too, so
  // a secret never rides along in a public setting.
  static CryptoResult<RsaPublicKey> FromXml(std::string_view xml);

  // PKCS#1 v1.5 encryption; the output is as long as the modulus. Fails for data longer than the
  // modulus minus 11 bytes.
  CryptoResult<std::string> EncryptPkcs1v15(std::string_view data) const;

  // Big-endian, without leading zero bytes.
  const std::string& modulus() const { return modulus_; }
  const std::string& exponent() const { return exponent_; }

 private:
  RsaPublicKey() = default;
  std::shared_ptr<evp_pkey_st> key_;
  std::string modulus_;
  std::string exponent_;
};

}  // namespace engine
