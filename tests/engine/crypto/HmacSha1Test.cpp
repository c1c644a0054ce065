/*
 * Checks HMAC-SHA1 against published vectors, both as lowercase hex and as raw bytes, and then the
 * comparison function meant for such texts. Mac and Hex return results that may carry an error, so
 * the tests assert success before reading a value, except where a short check reads it directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/HmacSha1.h"

namespace engine {
namespace {

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// RFC 2202, section 3: the seven HMAC-SHA1 test cases.
TEST(HmacSha1, MatchesTheRfc2202Vectors) {
  struct Case {
    const char* name;
    std::string key;
    std::string data;
    const char* mac;
  };
  std::string key4;
  // Builds the 25 bytes 0x01 to 0x19 in rising order.
  for (char c = 0x01; c <= 0x19; ++c) key4 += c;
  const Case cases[] = {
      {"1", Repeat('\x0b', 20), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"2", "Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {"3", Repeat('\xaa', 20), Repeat('\xdd', 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {"4", key4, Repeat('\xcd', 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {"5", Repeat('\x0c', 20), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {"6", Repeat('\xaa', 80), "Test Using Larger Than Block-Size Key - Hash Key First",
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {"7", Repeat('\xaa', 80),
       "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
  };
  // Cases 6 and 7 use 80-byte keys, longer than SHA-1's 64-byte block, so they take the path where
  // HMAC hashes the key first.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("RFC 2202 case ") + c.name);
    CryptoResult<std::string> hex = HmacSha1::Hex(c.key, c.data);
    ASSERT_TRUE(hex) << hex.error();
    EXPECT_EQ(hex.value(), c.mac);
  }
  // The bytes in order: 0xb6 0x17 ... 0x00 for case 1.
  CryptoResult<HmacSha1::Bytes> bytes = HmacSha1::Mac(Repeat('\x0b', 20), "Hi There");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes.value()[0], 0xb6);
  EXPECT_EQ(bytes.value()[1], 0x17);
  EXPECT_EQ(bytes.value()[19], 0x00);
}

// A zero-length key is a key like any other (checked with printf '' | openssl dgst -sha1 -hmac '').
TEST(HmacSha1, AnEmptyKeyAndAnEmptyMessageAreAllowed) {
  EXPECT_EQ(HmacSha1::Hex("", "").value(), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
  // With an empty key the message must still count: one changed letter has to change the result.
  EXPECT_NE(HmacSha1::Hex("", "abc").value(), HmacSha1::Hex("", "abd").value());
}

// The pairs differ in the last character, the first, the length, the letter case, or only behind a
// zero byte. The last needs std::string with an explicit length, as a comparison that stopped at
// the zero would call them equal. Timing is not measured here.
TEST(HmacSha1, ConstantTimeEqualsComparesWholeTexts) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  const Case cases[] = {
      {"", "", true},
      {"b617318655057264e28bc0b6fb378c8ef146be00", "b617318655057264e28bc0b6fb378c8ef146be00",
       true},
      {"b617318655057264e28bc0b6fb378c8ef146be00", "b617318655057264e28bc0b6fb378c8ef146be01",
       false},
      {"b617318655057264e28bc0b6fb378c8ef146be00", "c617318655057264e28bc0b6fb378c8ef146be00",
       false},
      {"b617318655057264e28bc0b6fb378c8ef146be00", "b617318655057264e28bc0b6fb378c8ef146be0",
       false},
      {"abc", "ABC", false},
      {std::string("a\0b", 3), std::string("a\0c", 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(HmacSha1::ConstantTimeEquals(c.a, c.b), c.equal);
    // Swapping the arguments puts the shorter text on either side, so a length taken from just one
    // of them would be noticed.
    EXPECT_EQ(HmacSha1::ConstantTimeEquals(c.b, c.a), c.equal);
  }
}

}  // namespace
}  // namespace engine
