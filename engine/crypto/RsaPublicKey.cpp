/*
 * Reads an RSA public key from its XML form and encrypts short data with it under PKCS#1 v1.5.
 * ParseXml walks the text with a shrinking view and yields the two numbers as big-endian bytes;
 * FromXml hands these to OpenSSL to build a key and keeps the bytes beside it. EncryptPkcs1v15
 * takes its size limit from the stored modulus, so that must hold no leading zeros.
 */
#include "engine/crypto/RsaPublicKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <optional>

#include "engine/crypto/Base64.h"

namespace engine {
namespace {

using KeyResult = CryptoResult<RsaPublicKey>;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Advances s past the prefix when it is there and leaves s alone otherwise, so ParseXml can try
// one tag after another.
bool Consume(std::string_view& s, std::string_view prefix) {
  if (!s.starts_with(prefix)) return false;
  s.remove_prefix(prefix.size());
  return true;
}

struct Numbers {
  std::string modulus;
  std::string exponent;
};

// Without this, a 128-byte modulus written with a leading zero would count as 129 bytes and let
// EncryptPkcs1v15 accept 118 bytes of data instead of 117. A value of zeros alone comes back
// empty.
std::string StripLeadingZeros(std::string bytes) {
  const size_t first = bytes.find_first_not_of('\0');
  return first == std::string::npos ? std::string() : bytes.substr(first);
}

// Reads the two numbers out of the XML form; the error names the element, never its text.
std::optional<std::string> ParseXml(std::string_view xml, Numbers& out) {
  std::string_view s = Trim(xml);
  if (!Consume(s, "<RSAKeyValue>")) return "it does not start with <RSAKeyValue>";
  bool haveModulus = false;
  bool haveExponent = false;
  // Takes one element a round, in either order, until the closing tag. Text that ends early
  // matches no tag and is reported as other markup, so the loop cannot run on.
  while (true) {
    s = Trim(s);
    if (Consume(s, "</RSAKeyValue>")) break;
    std::string_view name;
    if (Consume(s, "<Modulus>")) {
      name = "Modulus";
    } else if (Consume(s, "<Exponent>")) {
      name = "Exponent";
    } else {
      return std::string("it holds markup other than <Modulus> and <Exponent>");
    }
    const std::string close = "</" + std::string(name) + ">";
    const size_t end = s.find(close);
    if (end == std::string_view::npos) return "<" + std::string(name) + "> is not closed";
    // The content is cut out before s moves past the closing tag. Trimming allows white space
    // around the Base64, which the strict decoder would refuse.
    const std::string_view text = Trim(s.substr(0, end));
    s.remove_prefix(end + close.size());
    // A reference, so that setting it below marks the right element as seen; a repeat is refused
    // before its content is decoded.
    bool& seen = name == "Modulus" ? haveModulus : haveExponent;
    if (seen) return "<" + std::string(name) + "> appears twice";
    seen = true;
    CryptoResult<std::string> bytes = Base64::Decode(text);
    if (!bytes) return "<" + std::string(name) + "> is not Base64: " + bytes.error();
    std::string number = StripLeadingZeros(std::move(bytes).value());
    // An empty element lands here too, because empty Base64 decodes to no bytes.
    if (number.empty()) return "<" + std::string(name) + "> is zero";
    (name == "Modulus" ? out.modulus : out.exponent) = std::move(number);
  }
  if (!Trim(s).empty()) return std::string("it goes on after </RSAKeyValue>");
  if (!haveModulus) return std::string("<Modulus> is missing");
  if (!haveExponent) return std::string("<Exponent> is missing");
  return std::nullopt;
}

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

}  // namespace

KeyResult RsaPublicKey::FromXml(std::string_view xml) {
  Numbers numbers;
  if (std::optional<std::string> problem = ParseXml(xml, numbers)) {
    return KeyResult::Failure("not an RSA public key: " + *problem);
  }
  auto bytes = [](const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
  };
  BIGNUM* n = BN_bin2bn(bytes(numbers.modulus), static_cast<int>(numbers.modulus.size()), nullptr);
  BIGNUM* e =
      BN_bin2bn(bytes(numbers.exponent), static_cast<int>(numbers.exponent.size()), nullptr);
  OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
  OSSL_PARAM* params = nullptr;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
  EVP_PKEY* key = nullptr;
  // The chain stops at the first failure, leaving params and key null if their step was not
  // reached. The builder refers to n and e until OSSL_PARAM_BLD_to_param has run, so they are
  // freed only after the chain.
  const bool built = n != nullptr && e != nullptr && builder != nullptr && ctx != nullptr &&
                     OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_N, n) == 1 &&
                     OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_E, e) == 1 &&
                     (params = OSSL_PARAM_BLD_to_param(builder)) != nullptr &&
                     EVP_PKEY_fromdata_init(ctx) == 1 &&
                     EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params) == 1;
  // Freed on success and failure alike; these OpenSSL free functions accept null, so a chain that
  // broke early needs no special case. The finished key does not depend on them.
  EVP_PKEY_CTX_free(ctx);
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(builder);
  BN_free(e);
  BN_free(n);
  if (!built) {
    EVP_PKEY_free(key);
    return KeyResult::Failure("OpenSSL refused the RSA numbers");
  }
  RsaPublicKey result;
  // From here the shared pointer owns the key, and copies of the result share it.
  result.key_ = std::shared_ptr<EVP_PKEY>(key, KeyFree{});
  result.modulus_ = std::move(numbers.modulus);
  result.exponent_ = std::move(numbers.exponent);
  return result;
}

CryptoResult<std::string> RsaPublicKey::EncryptPkcs1v15(std::string_view data) const {
  using Result = CryptoResult<std::string>;
  // PKCS#1 v1.5 needs 11 bytes of the block for its padding.
  if (data.size() + 11 > modulus_.size()) {
    return Result::Failure("the data is longer than the key's modulus minus 11 bytes");
  }
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
      EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr), &EVP_PKEY_CTX_free);
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
    return Result::Failure("OpenSSL refused to encrypt with the key");
  }
  // The block is as long as the modulus.
  size_t length = static_cast<size_t>(EVP_PKEY_get_size(key_.get()));
  std::string out(length, '\0');
  if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, in,
                       data.size()) != 1) {
    return Result::Failure("OpenSSL failed to encrypt with the key");
  }
  // OpenSSL sets length to the bytes it wrote, and the string follows it.
  out.resize(length);
  return out;
}

}  // namespace engine
