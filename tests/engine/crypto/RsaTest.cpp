#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <string>

#include "engine/crypto/Base64.h"
#include "engine/crypto/RsaPrivateKey.h"
#include "engine/crypto/RsaPublicKey.h"

namespace engine {
namespace {

// A throwaway test key made with the openssl command-line tool:
//   openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:512
// and its modulus in Base64, for the XML form:
//   openssl rsa -in key.pem -noout -modulus | cut -d= -f2 | xxd -r -p | base64 -w0
constexpr const char* kTestKeyPem = R"(-----BEGIN PRIVATE KEY-----
MIIBVQIBADANBgkqhkiG9w0BAQEFAASCAT8wggE7AgEAAkEAnD8XQvho4zmFfA06
cPDeO3OBW1ukNwAAcP5Enur6PraPgppJoW9KBl1rSO6ROgZyYzbtPEL95u5oAHCF
8U0nSQIDAQABAkEAlP540S0O4Dd2+e+nXhHi6bBgl1zRQH1o7lcZ2q1aSrfQujJs
dGVok81RuKzGfoUghygy7rRUCAe3Gb8RKmnC8QIhAMlwe7lSkAoRuCe7/UWIDzeg
gd7750QWLumCfsjz3jo9AiEAxpD+jFkBxyM/+dZQXun32ye8cOQwmtmNVHdCJkai
jf0CICvjlSFoqrd26t/FZsZqgZ5GG2XBDr9X8fqwkv0nnSilAiEAp+6EeSnliQdU
2fTYsAzr49rtUgSK3stS7baWqUxfufkCIHo1LPAMeePOd/w2fl2/cLXK/9GS+mTX
h9OKwqn46IIQ
-----END PRIVATE KEY-----
)";
constexpr const char* kTestModulus =
    "nD8XQvho4zmFfA06cPDeO3OBW1ukNwAAcP5Enur6PraPgppJoW9KBl1rSO6ROgZyYzbtPEL95u5oAHCF8U0nSQ==";

std::string TestKeyXml() {
  return std::string("<RSAKeyValue><Modulus>") + kTestModulus +
         "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>";
}

// The block under the padding: raw RSA with the test key's private half.
std::string RawDecrypt(const std::string& block) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(kTestKeyPem, -1), &BIO_free);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
  if (!key) return {};
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
      EVP_PKEY_CTX_new(key.get(), nullptr), &EVP_PKEY_CTX_free);
  std::string out(block.size(), '\0');
  size_t length = out.size();
  if (EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) != 1 ||
      EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                       reinterpret_cast<const unsigned char*>(block.data()), block.size()) != 1) {
    return {};
  }
  out.resize(length);
  return out;
}

TEST(RsaPublicKey, EncryptsWithPkcs1V15PaddingUnderAnXmlKey) {
  CryptoResult<RsaPublicKey> key = RsaPublicKey::FromXml(TestKeyXml());
  ASSERT_TRUE(key) << key.error();
  EXPECT_EQ(key.value().modulus(), Base64::Decode(kTestModulus).value());
  EXPECT_EQ(key.value().exponent(), std::string("\x01\x00\x01", 3));

  const std::string iv = "fedcba9876543210";
  CryptoResult<std::string> first = key.value().EncryptPkcs1v15(iv);
  ASSERT_TRUE(first) << first.error();
  ASSERT_EQ(first.value().size(), 64u);
  EXPECT_EQ(Base64::Encode(first.value()).size(), 88u);
  // 00 02, at least eight random bytes that are never zero, 00, then the data.
  const std::string block = RawDecrypt(first.value());
  ASSERT_EQ(block.size(), 64u);
  EXPECT_EQ(block[0], '\x00');
  EXPECT_EQ(block[1], '\x02');
  for (size_t i = 2; i < 64 - iv.size() - 1; ++i) EXPECT_NE(block[i], '\x00') << "at " << i;
  EXPECT_EQ(block[64 - iv.size() - 1], '\x00');
  EXPECT_EQ(block.substr(64 - iv.size()), iv);
  // The padding is random: the same data never gives the same block twice.
  EXPECT_NE(key.value().EncryptPkcs1v15(iv).value(), first.value());
}

TEST(RsaPublicKey, ReadsOnlyTheTwoNumbersOfTheXmlForm) {
  const std::string m = std::string("<Modulus>") + kTestModulus + "</Modulus>";
  const std::string e = "<Exponent>AQAB</Exponent>";
  const std::string spaced =
      "\n  <RSAKeyValue>\n    <Exponent> AQAB </Exponent>\n    " + m + "\n  </RSAKeyValue>\n";
  ASSERT_TRUE(RsaPublicKey::FromXml(spaced)) << RsaPublicKey::FromXml(spaced).error();
  // A leading zero byte is no part of the number.
  const std::string zeroLed = "<RSAKeyValue>" + m + "<Exponent>AAEAAQ==</Exponent></RSAKeyValue>";
  ASSERT_TRUE(RsaPublicKey::FromXml(zeroLed));
  EXPECT_EQ(RsaPublicKey::FromXml(zeroLed).value().exponent(), std::string("\x01\x00\x01", 3));

  struct Case {
    std::string xml;
    const char* reason;
  };
  const Case cases[] = {
      {"", "it does not start with <RSAKeyValue>"},
      {"<RSAKeyValue xmlns=\"\">" + m + e + "</RSAKeyValue>",
       "it does not start with <RSAKeyValue>"},
      {"<RSAKeyValue>" + m + "</RSAKeyValue>", "<Exponent> is missing"},
      {"<RSAKeyValue>" + e + "</RSAKeyValue>", "<Modulus> is missing"},
      {"<RSAKeyValue>" + m + e + m + "</RSAKeyValue>", "<Modulus> appears twice"},
      {"<RSAKeyValue>" + m + e + "<D>AQAB</D></RSAKeyValue>",
       "it holds markup other than <Modulus> and <Exponent>"},
      {"<RSAKeyValue>" + m + "<Exponent>AQA B</Exponent></RSAKeyValue>",
       "<Exponent> is not Base64: the length is not a multiple of 4"},
      {"<RSAKeyValue>" + m + "<Exponent>AAAA</Exponent></RSAKeyValue>", "<Exponent> is zero"},
      {"<RSAKeyValue>" + m + "<Exponent>AQAB</RSAKeyValue>", "<Exponent> is not closed"},
      {"<RSAKeyValue>" + m + e, "it holds markup other than <Modulus> and <Exponent>"},
      {"<RSAKeyValue>" + m + e + "</RSAKeyValue>x", "it goes on after </RSAKeyValue>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    CryptoResult<RsaPublicKey> key = RsaPublicKey::FromXml(c.xml);
    EXPECT_FALSE(key);
    EXPECT_EQ(key.error(), std::string("not an RSA public key: ") + c.reason);
    // The refusal never quotes the key.
    EXPECT_EQ(key.error().find(kTestModulus), std::string::npos);
  }
}

TEST(RsaPrivateKey, GeneratedPairRoundTripsThroughItsPublicXml) {
  CryptoResult<RsaPrivateKey> pair = RsaPrivateKey::Generate(512);
  ASSERT_TRUE(pair) << pair.error();
  CryptoResult<RsaPublicKey> key = RsaPublicKey::FromXml(pair.value().PublicXml());
  ASSERT_TRUE(key) << key.error();
  EXPECT_EQ(key.value().modulus().size(), 64u);
  EXPECT_EQ(key.value().exponent(), std::string("\x01\x00\x01", 3));

  // 64 bytes less the 11 that the padding needs.
  const std::string longest(53, 'x');
  CryptoResult<std::string> block = key.value().EncryptPkcs1v15(longest);
  ASSERT_TRUE(block) << block.error();
  EXPECT_EQ(pair.value().DecryptPkcs1v15(block.value()).value(), longest);
  EXPECT_EQ(key.value().EncryptPkcs1v15(longest + "x").error(),
            "the data is longer than the key's modulus minus 11 bytes");

  EXPECT_FALSE(pair.value().DecryptPkcs1v15(block.value().substr(1)));
  EXPECT_EQ(RsaPrivateKey::Generate(256).error(), "an RSA key needs at least 512 bits");
}

}  // namespace
}  // namespace engine
