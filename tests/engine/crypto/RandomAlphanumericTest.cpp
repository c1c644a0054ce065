#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/crypto/RandomAlphanumeric.h"
#include "tests/support/ScriptedSecureRandom.h"

namespace engine {
namespace {

using testing_support::ScopedSecureRandom;

TEST(RandomAlphanumeric, MapsBytesByTheirRemainderAndDrawsAgainFrom248) {
  // 255 is drawn again; 93 % 62 = 31 is "f"; 26 is "a"; 61 to 52 are the digits 9 to 0.
  ScopedSecureRandom bytes({255, 93, 30, 29, 28, 27, 26, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52});
  CryptoResult<std::string> iv = RandomAlphanumeric(16);
  ASSERT_TRUE(iv) << iv.error();
  EXPECT_EQ(iv.value(), "fedcba9876543210");
  EXPECT_EQ(bytes.source().drawn(), 17u);
}

TEST(RandomAlphanumeric, EveryByteHasItsCharacter) {
  struct Case {
    std::vector<uint8_t> bytes;  // the last one is the character's
    char character;
  };
  // clang-format off
  const Case cases[] = {
      {{0}, 'A'},
      {{25}, 'Z'},
      {{26}, 'a'},
      {{51}, 'z'},
      {{52}, '0'},
      {{61}, '9'},
      {{62}, 'A'},
      {{123}, '9'},
      {{124}, 'A'},
      {{247}, '9'},
      {{248, 1}, 'B'},
      {{255, 254, 2}, 'C'},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    ScopedSecureRandom bytes(c.bytes);
    EXPECT_EQ(RandomAlphanumeric(1).value(), std::string(1, c.character));
    EXPECT_EQ(bytes.source().drawn(), c.bytes.size());
  }
}

TEST(RandomAlphanumeric, ABrokenSourceIsAnErrorValue) {
  ScopedSecureRandom broken({});
  CryptoResult<std::string> iv = RandomAlphanumeric(16);
  EXPECT_FALSE(iv);
  EXPECT_EQ(iv.error(), "the secure random source failed");
  EXPECT_EQ(RandomAlphanumeric(0).value(), "") << "nothing to draw, nothing to fail";
}

}  // namespace
}  // namespace engine
