#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/crypto/Md5.h"

namespace engine {
namespace {

// RFC 1321's suite, and a request signature's text; each checked with
//   printf '<text>' | openssl dgst -md5
TEST(Md5, MatchesTheReferenceDigests) {
  struct Case {
    std::string text;
    const char* lower;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"abcdefghijklmnoRLzdWaaf9iEREJIt5cbMnInzHeblfFzJ1yghNFRtO0k+8yZQg9LW32L35nylXI5H"
       "abcdefghijklmno1700000000123abcdefghijklmno",
       "85958d3205c43f3838422db28cfe0c4e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CryptoResult<std::string> lower = Md5::Hex(c.text, Md5::HexCase::Lower);
    ASSERT_TRUE(lower) << lower.error();
    EXPECT_EQ(lower.value(), c.lower);
    std::string upper = c.lower;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Md5::Hex(c.text, Md5::HexCase::Upper).value(), upper);
  }
  // The digest bytes in order: 0x90 0x01 … for "abc".
  CryptoResult<Md5::Bytes> digest = Md5::Digest("abc");
  ASSERT_TRUE(digest);
  EXPECT_EQ(digest.value()[0], 0x90);
  EXPECT_EQ(digest.value()[1], 0x01);
  EXPECT_EQ(digest.value()[15], 0x72);
}

}  // namespace
}  // namespace engine
