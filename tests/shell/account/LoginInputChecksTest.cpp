// The account dialogs' input rules and the calling codes of the phone tabs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/account/CountryAreCode.h"
#include "shell/account/LoginInputChecks.h"

namespace {

struct EmailCase {
  const char* text;
  // Registration refuses an address with a space that login lets through.
  bool isRegister;
  bool ok;
  // Expected for passing texts as well, because VerifyEmail fills in the message whatever its
  // result.
  const char* message;
};

}  // namespace

TEST(LoginInputChecks, EmailPatternSpacesAndMessages) {
  const char* invalid = "Invalid email address.";
  const char* spaces = "Invalid email format. No spaces allowed.";
  // clang-format off
  const EmailCase cases[] = {
      {"a b@c.d",          false, true,  invalid},
      {"a b@c.d",          true,  false, spaces},
      {"",                 false, false, invalid},
      {"",                 true,  false, invalid},
      {"ab@cd",            false, false, invalid},
      {"ab@cd",            true,  false, invalid},
      {"_x@y.z",           true,  true,  invalid},
      {"\xC3\xA9@x.io",    true,  true,  invalid},   // é is a word character of ICU's
      {"@x.io",            false, false, invalid},   // no word character in front
      {"-a@x.io",          false, false, invalid},   // the text starts with no word character
      {"me@EXAMPLE.COM",   true,  true,  invalid},
      {"me.x@domain",      false, false, invalid},   // its only dot is before the at sign
  };
  // clang-format on
  for (const EmailCase& c : cases) {
    // The starting text would show up in the comparison below if a call left the message
    // untouched.
    std::string message = "unset";
    EXPECT_EQ(c.ok, LoginInputChecks::VerifyEmail(c.text, c.isRegister, message))
        << "'" << c.text << "' register " << c.isRegister;
    EXPECT_EQ(c.message, message) << "'" << c.text << "' register " << c.isRegister;
  }
}

// In these cases a password passes from 6 units and a code from 4. Counting bytes would wrongly
// pass three é as a password (6 bytes), and counting code points would wrongly refuse "abcd" with
// an emoji (5).
TEST(LoginInputChecks, LengthsCountUtf16Units) {
  // clang-format off
  const struct { const char* text; bool password; bool code; } cases[] = {
      {"12345",                    false, true},
      {"123456",                   true,  true},
      {"123",                      false, false},
      {"1234",                     false, true},
      {"abc\xF0\x9F\x98\x80",      false, true},   // 4 code points, an emoji of two units: 5
      {"abcd\xF0\x9F\x98\x80",     true,  true},   // 5 code points, 6 units
      {"\xC3\xA9\xC3\xA9\xC3\xA9", false, false},  // three two-byte letters: 3 units
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(c.password, LoginInputChecks::VerifyPassword(c.text)) << c.text;
    EXPECT_EQ(c.code, LoginInputChecks::VerifySecureCode(c.text)) << c.text;
  }
}

// A name may hold letters of any of the scripts tried here, spaces, hyphens and apostrophes; a
// digit, an underscore, a full stop or an empty text makes it fail.
TEST(LoginInputChecks, NamesPasswordsAndZipCodes) {
  // clang-format off
  const struct { const char* text; bool ok; } names[] = {
      {"Mary-Jane O'Neil",              true},
      {"Zo\xC3\xAB \xCE\xA9mega",       true},    // Zoë Ωmega
      {"\xE7\x8E\x8B\xE5\xB0\x8F",      true},    // two Han letters
      {"R2D2",                          false},
      {"",                              false},
      {"Ann_Lee",                       false},
      {"Ann.",                          false},
  };
  // clang-format on
  for (const auto& c : names) EXPECT_EQ(c.ok, LoginInputChecks::VerifyName(c.text)) << c.text;

  // Two empty texts do not count as the same password, so a pair of untouched fields is not taken
  // as confirmed.
  EXPECT_FALSE(LoginInputChecks::IsSamePassword("", ""));
  EXPECT_FALSE(LoginInputChecks::IsSamePassword("secret1", ""));
  EXPECT_FALSE(LoginInputChecks::IsSamePassword("secret1", "Secret1")) << "ordinal";
  EXPECT_TRUE(LoginInputChecks::IsSamePassword("secret1", "secret1"));

  // A zip code is exactly five digits, kept as text so that a leading zero counts.
  EXPECT_TRUE(LoginInputChecks::VerifyZipCode("01234"));
  EXPECT_FALSE(LoginInputChecks::VerifyZipCode("1234"));
  EXPECT_FALSE(LoginInputChecks::VerifyZipCode("123456"));
  EXPECT_FALSE(LoginInputChecks::VerifyZipCode("12a45"));
}

TEST(CountryAreCode, TwoHundredTwelveAscendingUniqueCodes) {
  const auto& list = CountryAreCode::List();
  // Stops the test on a wrong size, because the fixed index below needs the entries to be there.
  ASSERT_EQ(212u, list.size());
  EXPECT_EQ("1", list.front());
  EXPECT_EQ("1876", list.back());
  EXPECT_EQ("44", list[14]);
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_FALSE(list[i].empty());
    // The search finds nothing in an empty text either, hence the separate check before it. Digits
    // alone also keep stoi below from throwing.
    EXPECT_EQ(std::string::npos, list[i].find_first_not_of("0123456789")) << list[i];
    EXPECT_TRUE(seen.insert(list[i]).second) << "repeated " << list[i];
    // Compared as numbers: as text, "1876" would sort before "44".
    if (i > 0) EXPECT_LT(std::stoi(list[i - 1]), std::stoi(list[i])) << "at " << i;
  }
}
