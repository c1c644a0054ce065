/*
 * ParamConfigs::Read turns JSON text into an optional record, and the tests separate its three
 * outcomes: a filled record, no record for empty text, and an exception for text it can't accept.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell/sdk/ParamConfigs.h"

namespace {

using sdk::ParamConfigs;

// The unknown members come as a number, a string and a nested object, so skipping has to work
// whatever the value's shape.
TEST(ParamConfigs, ReadsTheFieldsItKnowsAndIgnoresTheRest) {
  const auto c = ParamConfigs::Read(
      R"({"productId":1,"privacy_url":"p","refund_url":"r","mail":"m","h5_mail_name":"n",)"
      R"("trems_url":"t","h5_url":"u","h5_source_url":"s","h5_tss_url":"b","h5_pay_channel":"PP",)"
      R"("h5_currency":"RUS","pay_url":"pay","is_syn_release":1,"nat_host":"x","extra":{"a":[1]}})");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->privacy_url, "p");
  EXPECT_EQ(c->refund_url, "r");
  EXPECT_EQ(c->mail, "m");
  EXPECT_EQ(c->h5_mail_name, "n");
  EXPECT_EQ(c->trems_url, "t");
  EXPECT_EQ(c->h5_url, "u");
  EXPECT_EQ(c->h5_source_url, "s");
  EXPECT_EQ(c->h5_tss_url, "b");
  EXPECT_EQ(c->h5_pay_channel, "PP");
  EXPECT_EQ(c->h5_currency, "RUS");
  EXPECT_EQ(c->pay_url, "pay");
  EXPECT_EQ(c->is_syn_release, 1);
}

TEST(ParamConfigs, AbsentMembersKeepTheirDefaults) {
  const auto c = ParamConfigs::Read(R"({"mail":null,"h5_currency":""})");
  ASSERT_TRUE(c.has_value());
  // An explicit null ends up the same as a member that isn't there: the optional stays empty.
  EXPECT_FALSE(c->mail.has_value());
  EXPECT_FALSE(c->privacy_url.has_value());
  EXPECT_EQ(c->h5_currency, "");
  EXPECT_EQ(c->is_syn_release, 0);
}

// Members of the wrong type throw instead of being converted. 1.5 must not be cut to 1, and
// 4294967296 is 2^32, which would wrap to 0 in 32 bits and pass for the default.
TEST(ParamConfigs, EmptyTextGivesNoRecordAndWrongTextsThrow) {
  EXPECT_FALSE(ParamConfigs::Read("").has_value());
  // clang-format off
  const char* const bad[] = {
      "[1]",
      "not json",
      "\"text\"",
      R"({"privacy_url":5})",
      R"({"is_syn_release":"1"})",
      R"({"is_syn_release":1.5})",
      R"({"is_syn_release":4294967296})",
  };
  // clang-format on
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParamConfigs::Read(text), std::runtime_error);
  }
}

}  // namespace
