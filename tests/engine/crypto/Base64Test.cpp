/*
 * Checks Base64 encoding and decoding against fixed pairs, malformed texts and one large input.
 * Decode reports a refusal as a result with a reason, which the tests compare word for word.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Base64.h"

namespace engine {
namespace {

// RFC 4648's test vectors, and bytes that are not text.
TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\x00\xff\xfe\x3e\x3f", 5), "AP/+Pj8="},  // both non-letter characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64::Encode(c.bytes), c.text);
    CryptoResult<std::string> decoded = Base64::Decode(c.text);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value(), c.bytes);
  }
}

// Length is judged before characters: "Zm9v\nYmFy" has nine characters and fails on that, while
// the eight of "Zm9v YmF" get as far as the space at offset 4. In "Zh==", h stands for 33, binary
// 100001, whose low four bits belong to no byte and must be zero; g, 32, is the accepted spelling.
TEST(Base64, DecodingIsStrict) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"Zg=", "the length is not a multiple of 4"},
      {"Zm9vYg", "the length is not a multiple of 4"},
      {"Zm9v\nYmFy", "the length is not a multiple of 4"},
      {"Zm9v YmF", "a character outside the Base64 alphabet at offset 4"},
      {"Zm9v\r\nYm", "a character outside the Base64 alphabet at offset 4"},
      {"Zm-_", "a character outside the Base64 alphabet at offset 2"},  // the URL alphabet
      {"Zm=v", "a character outside the Base64 alphabet at offset 2"},  // "=" inside
      {"Z===", "a character outside the Base64 alphabet at offset 1"},
      {"====", "a character outside the Base64 alphabet at offset 0"},
      {"Zh==", "the padding bits are not zero"},  // "f" spelt another way
      {"Zm9=", "the padding bits are not zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CryptoResult<std::string> decoded = Base64::Decode(c.text);
    EXPECT_FALSE(decoded);
    EXPECT_EQ(decoded.error(), c.reason);
  }
}

TEST(Base64, LongInputsCrossTheInternalSlices) {
  // Larger than one slice of 3 MiB, and not a whole number of groups.
  std::string bytes(3 * (1 << 20) + 7, '\0');
  // The pattern repeats every 251 bytes, which does not divide the slice size, so swapped or
  // repeated slices would show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  const std::string text = Base64::Encode(bytes);
  // The 7 extra bytes make two full groups and one of a single byte, so the text ends in padding.
  EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  CryptoResult<std::string> decoded = Base64::Decode(text);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_TRUE(decoded.value() == bytes);
}

}  // namespace
}  // namespace engine
