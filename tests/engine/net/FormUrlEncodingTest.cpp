/*
 * Checks form encoding in both directions against fixed strings. Each row of the first test is
 * encoded, compared, then decoded back to the same fields, so the two functions are held to one
 * format. The second test covers input the encoder would not produce.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/FormUrlEncoding.h"

namespace engine {
namespace {

TEST(FormUrlEncoding, EncodesEveryByteButLettersDigitsAndFourMarks) {
  struct Case {
    std::vector<FormField> fields;
    const char* body;
  };
  // clang-format off
  const Case cases[] = {
      {{{"request_data", "RLzdWaaf9iEREJIt5cbMnInzHeblfFzJ1yghNFRtO0k+8yZQg9LW32L35nylXI5H"}}, "request_data=RLzdWaaf9iEREJIt5cbMnInzHeblfFzJ1yghNFRtO0k%2B8yZQg9LW32L35nylXI5H"},
      {{{"b64", "a/b+c=="}}, "b64=a%2Fb%2Bc%3D%3D"},
      {{{"kept", "AZaz09*-._"}}, "kept=AZaz09*-._"},
      {{{"space", "a b"}}, "space=a+b"},
      {{{"marks", "~!'()&=?#%"}}, "marks=%7E%21%27%28%29%26%3D%3F%23%25"},
      {{{"utf8", "\xe4\xb8\xad"}, {"nul", std::string("\0\n", 2)}}, "utf8=%E4%B8%AD&nul=%00%0A"},
      {{{"a b", ""}, {"", "x"}}, "a+b=&=x"},
      {{}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(FormUrlEncode(c.fields), c.body);
    const auto decoded = FormUrlDecode(c.body);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.fields);
  }
}

TEST(FormUrlEncoding, DecodingReadsWhatOthersSendAndRefusesBrokenEscapes) {
  // Lower-case hex digits are accepted, and a name without "=" gets an empty value.
  EXPECT_EQ(FormUrlDecode("a=%2b%2F&b"), (std::vector<FormField>{{"a", "+/"}, {"b", ""}}));
  // Empty pieces between "&" signs are skipped, and only the first "=" splits, so "b=2=3" gives
  // "2=3".
  EXPECT_EQ(FormUrlDecode("&a=1&&b=2=3&"), (std::vector<FormField>{{"a", "1"}, {"b", "2=3"}}));
  for (const char* broken : {"a=%", "a=%2", "a=%zz", "a%=1", "a=%G0&b=1"}) {
    EXPECT_FALSE(FormUrlDecode(broken).has_value()) << broken;
  }
}

}  // namespace
}  // namespace engine
