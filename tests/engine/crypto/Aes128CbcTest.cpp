#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"

namespace engine {
namespace {

constexpr const char* kKey = "0123456789abcdef";

// Every cipher text below comes from the openssl command-line tool, for example
//   printf '{}' | openssl enc -aes-128-cbc -K $(printf 0123456789abcdef | xxd -p) \
//     -iv $(printf fedcba9876543210 | xxd -p) -base64 -A
// and, for decryption,
//   echo <cipher> | openssl enc -d -aes-128-cbc -K … -iv $(printf ReplyIV123456789 | xxd -p) \
//     -base64 -A
struct KnownAnswer {
  const char* iv;
  const char* plain;
  const char* cipherBase64;
};
// clang-format off
const KnownAnswer kKnownAnswers[] = {
    {"fedcba9876543210", "{}", "f3rN9DP8r0PBKc2hb0pA6g=="},
    {"fedcba9876543210", R"({"userId":"1001","basic":{"product_id":21037}})", "RLzdWaaf9iEREJIt5cbMnInzHeblfFzJ1yghNFRtO0k+8yZQg9LW32L35nylXI5H"},
    {"ReplyIV123456789", R"({"clientData":{"wallet":{"gem":1234}}})", "vXM3bzOts3vvgW3QWwgUXHQ4Oria1846yYunqwDlz5azLJUmmO0Hx6YoFuqTVNd7"},
    {"fedcba9876543210", "", "PEks7dlUzDg/PT7pPnKEhA=="},                             // a whole block of padding
    {"fedcba9876543210", "0123456789ABCDEF", "cWNtN9G7OrdfnapNuoEaXwufvbFtkCati0UGiIcVggs="},  // one block, then padding
    {"fedcba9876543210", "\xe4\xb8\xad\xe6\x96\x87", "NNFzZ1M76ZO/QcE89zU/hA=="},      // UTF-8 bytes
};
// clang-format on

TEST(Aes128Cbc, MatchesTheOpensslToolBothWays) {
  for (const KnownAnswer& c : kKnownAnswers) {
    SCOPED_TRACE(std::string("plain '") + c.plain + "' iv " + c.iv);
    CryptoResult<std::string> cipher = Aes128Cbc::Encrypt(kKey, c.iv, c.plain);
    ASSERT_TRUE(cipher) << cipher.error();
    EXPECT_EQ(Base64::Encode(cipher.value()), c.cipherBase64);
    CryptoResult<std::string> bytes = Base64::Decode(c.cipherBase64);
    ASSERT_TRUE(bytes) << bytes.error();
    CryptoResult<std::string> plain = Aes128Cbc::Decrypt(kKey, c.iv, bytes.value());
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_EQ(plain.value(), c.plain);
  }
}

TEST(Aes128Cbc, RefusesWrongSizesAndBadPaddingAsValues) {
  const std::string cipher = Base64::Decode("f3rN9DP8r0PBKc2hb0pA6g==").value();  // "{}"
  std::string lastByteChanged = cipher;
  lastByteChanged.back() = static_cast<char>(lastByteChanged.back() ^ 0x5a);
  struct Case {
    const char* what;
    std::string key, iv, cipher;
    const char* reason;
  };
  const Case cases[] = {
      {"short key", "0123456789abcde", "fedcba9876543210", cipher, "the key is 15 bytes, not 16"},
      {"long key", "0123456789abcdef0", "fedcba9876543210", cipher, "the key is 17 bytes, not 16"},
      {"short IV", kKey, "fedcba987654321", cipher, "the IV is 15 bytes, not 16"},
      {"empty", kKey, "fedcba9876543210", "", "the cipher text is not a whole number of blocks"},
      {"cut", kKey, "fedcba9876543210", cipher.substr(0, 15),
       "the cipher text is not a whole number of blocks"},
      {"changed", kKey, "fedcba9876543210", lastByteChanged, "bad padding"},
      {"wrong key", "0123456789abcdeX", "fedcba9876543210", cipher, "bad padding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CryptoResult<std::string> plain = Aes128Cbc::Decrypt(c.key, c.iv, c.cipher);
    EXPECT_FALSE(plain);
    EXPECT_EQ(plain.error(), c.reason);
  }
  EXPECT_EQ(Aes128Cbc::Encrypt("short", "fedcba9876543210", "{}").error(),
            "the key is 5 bytes, not 16");
  EXPECT_EQ(Aes128Cbc::Encrypt(kKey, "", "{}").error(), "the IV is 0 bytes, not 16");
}

}  // namespace
}  // namespace engine
