#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

struct evp_pkey_st;  // OpenSSL's EVP_PKEY

namespace engine {

// An RSA key pair, for the side that decrypts (a local stand-in for a server in tests). Copies
// share one immutable key.
class RsaPrivateKey final {
 public:
  // A fresh pair with the exponent 65537; `bits` from 512.
  static CryptoResult<RsaPrivateKey> Generate(int bits);

  // PKCS#1 v1.5 decryption of a block as long as the modulus.
  CryptoResult<std::string> DecryptPkcs1v15(std::string_view block) const;

  // The public half in the XML key-value form that RsaPublicKey::FromXml reads.
  const std::string& PublicXml() const { return publicXml_; }

 private:
  RsaPrivateKey() = default;
  std::shared_ptr<evp_pkey_st> key_;
  std::string publicXml_;
};

}  // namespace engine
