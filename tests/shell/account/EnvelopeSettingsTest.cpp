/*
 * Checks how the four envelope values and the loopback switch are read from a configuration, which
 * is a function from a key to an optional text. Read examines the configuration passed to it and
 * gives back either the settings or the name and reason of a failing value. SetConfiguration puts
 * a configuration in force, and Current gives the settings read from it, or null with a log line.
 * The fixture captures the log and starts with an empty configuration, which a test can replace.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/RsaPrivateKey.h"
#include "shell/account/EnvelopeSettings.h"
#include "tests/shell/account/EnvelopeTestSupport.h"

namespace {

using namespace envelope_testing;

class EnvelopeSettingsTest : public ::testing::Test {
 protected:
  // One pair for the suite: making one takes a while under the sanitizers.
  static const engine::RsaPrivateKey& Pair() {
    // 512 bits make a modulus of 64 bytes, the shortest that the settings accept, so dropping a
    // single byte of it is enough for the "shorter than 64 bytes" case.
    static const engine::RsaPrivateKey pair = engine::RsaPrivateKey::Generate(512).value();
    return pair;
  }
  // A key in the XML form from its two numbers.
  static std::string KeyXml(std::string modulus, std::string exponent) {
    return "<RSAKeyValue><Modulus>" + engine::Base64::Encode(modulus) + "</Modulus><Exponent>" +
           engine::Base64::Encode(exponent) + "</Exponent></RSAKeyValue>";
  }
  // The pair's modulus, big-endian.
  static std::string Modulus() {
    const std::string& xml = Pair().PublicXml();
    // 9 is the length of the opening tag, so start is the first Base64 character of the modulus.
    const size_t start = xml.find("<Modulus>") + 9;
    return engine::Base64::Decode(xml.substr(start, xml.find("</Modulus>") - start)).value();
  }

  engine::ScopedLogCapture log;
  // Declared after the log, so it is destroyed first and the configuration is emptied while the
  // log is still being captured.
  ScopedEnvelopeConfiguration configuration{{}};
};

TEST_F(EnvelopeSettingsTest, ReadsTheFourValuesAndTheLoopbackSwitch) {
  Values values = TestValues(Pair().PublicXml());
  EnvelopeSettings::Checked checked = EnvelopeSettings::Read(ConfigurationOf(values));
  ASSERT_TRUE(checked.settings) << checked.name << ": " << checked.reason;
  EXPECT_EQ(checked.settings->REQUEST_AES_KEY(), kRequestAesKey);
  EXPECT_EQ(checked.settings->REPLY_AES_IV(), kReplyAesIv);
  EXPECT_EQ(checked.settings->SIGN_KEY(), kSignKey);
  EXPECT_EQ(checked.settings->publicKey().modulus(), Modulus());
  // TestValues leaves the switch out; unlike the four values it may be missing, and then it is
  // off.
  EXPECT_FALSE(checked.settings->allowLoopbackHttp());

  values["allow_loopback_http"] = "true";
  EXPECT_TRUE(EnvelopeSettings::Read(ConfigurationOf(values)).settings->allowLoopbackHttp());
  values["allow_loopback_http"] = "false";
  EXPECT_FALSE(EnvelopeSettings::Read(ConfigurationOf(values)).settings->allowLoopbackHttp());
}

TEST_F(EnvelopeSettingsTest, NamesTheFirstMissingOrBrokenValueAndNeverQuotesIt) {
  const std::string modulus = Modulus();
  struct Case {
    const char* name;
    std::optional<std::string> value;  // none: unset
    const char* reason;
  };
  // clang-format off
  const Case cases[] = {
      {"REQUEST_AES_KEY", std::nullopt, "not set"},
      {"REQUEST_AES_KEY", "0123456789abcde", "must be 16 letters or digits"},
      {"REQUEST_AES_KEY", "0123456789abcdef0", "must be 16 letters or digits"},
      {"REQUEST_AES_KEY", "0123456789abcde!", "must be 16 letters or digits"},
      {"REQUEST_AES_KEY", "0123456789abcd\xc3\xa9", "must be 16 letters or digits"},  // 16 bytes, 15 characters
      {"REPLY_AES_IV", std::nullopt, "not set"},
      {"REPLY_AES_IV", "ReplyIV12345678 ", "must be 16 letters or digits"},
      {"PUBLIC_KEY_RSA_XML", std::nullopt, "not set"},
      {"PUBLIC_KEY_RSA_XML", "-----BEGIN PUBLIC KEY-----", "not an RSA public key: it does not start with <RSAKeyValue>"},
      {"PUBLIC_KEY_RSA_XML", KeyXml(modulus.substr(1), "\x01\x00\x01"), "the modulus is shorter than 64 bytes"},
      {"PUBLIC_KEY_RSA_XML", KeyXml(modulus, "\x03"), "the exponent is not 65537"},
      {"SIGN_KEY", std::nullopt, "not set"},
      {"SIGN_KEY", "abcdefghijklmn", "must be 15 printable ASCII characters"},
      {"SIGN_KEY", "abcdefghijklmnop", "must be 15 printable ASCII characters"},
      {"SIGN_KEY", "abcdefg\thijklmn", "must be 15 printable ASCII characters"},
      {"SIGN_KEY", "abcdefghijklm\xc3\xa9", "must be 15 printable ASCII characters"},
      {"allow_loopback_http", "yes", "must be true or false"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + c.value.value_or("<unset>"));
    // Each case starts from a complete valid set and spoils one value, so the name reported can
    // only come from that value.
    Values values = TestValues(Pair().PublicXml());
    if (c.value) {
      values[c.name] = *c.value;
    } else {
      // Erasing makes the lookup return no value at all, which is what gives "not set"; an empty
      // string would be a value that is present.
      values.erase(c.name);
    }
    EnvelopeSettings::Checked checked = EnvelopeSettings::Read(ConfigurationOf(values));
    EXPECT_FALSE(checked.settings);
    EXPECT_EQ(checked.name, c.name);
    EXPECT_EQ(checked.reason, c.reason);

    // In force, every use reports it again.
    log->Clear();
    configuration.Set(values);
    EXPECT_EQ(EnvelopeSettings::Current(), nullptr);
    EXPECT_EQ(EnvelopeSettings::Current(), nullptr);
    const std::string line =
        std::string("Failed to read envelope settings '") + c.name + "': " + c.reason;
    // Two calls of Current leave exactly two lines: a failed read is neither remembered silently
    // nor reported twice by one call.
    ASSERT_EQ(log->entries().size(), 2u);
    EXPECT_EQ(log->entries()[0].text, line);
    EXPECT_EQ(log->entries()[1].text, line);
    // The valid values of the set must stay out of the log too, not just the one that was refused.
    for (const char* secret : {kRequestAesKey, kReplyAesIv, kSignKey}) {
      EXPECT_FALSE(log->ContainsSubstring(secret)) << secret;
    }
    // A text as short as "yes" is left out, since a few letters could turn up in a message by
    // chance.
    if (c.value && c.value->size() > 3) EXPECT_FALSE(log->ContainsSubstring(*c.value));
  }
}

TEST_F(EnvelopeSettingsTest, OneSharedSetIsReadOnceUntilTheConfigurationChanges) {
  int lookups = 0;
  // The wrapper counts through a reference to a local, so it must not stay in force after this
  // test; the empty configuration set further down replaces it.
  const EnvelopeSettings::Configuration counting =
      [&lookups, inner = ConfigurationOf(TestValues(Pair().PublicXml()))](std::string_view key) {
        ++lookups;
        return inner(key);
      };
  EnvelopeSettings::SetConfiguration(counting);
  const auto first = EnvelopeSettings::Current();
  ASSERT_NE(first, nullptr);
  // The number of lookups for one read is taken as measured, so adding a setting does not break
  // the comparisons below.
  const int afterFirst = lookups;
  EXPECT_EQ(EnvelopeSettings::Current(), first);
  EXPECT_EQ(lookups, afterFirst);
  EXPECT_TRUE(log->entries().empty());

  // Setting even the same function again drops the shared set: the next Current reads everything
  // once more, which doubles the count.
  EnvelopeSettings::SetConfiguration(counting);
  const auto second = EnvelopeSettings::Current();
  EXPECT_NE(second, first);
  EXPECT_EQ(lookups, 2 * afterFirst);
  // A set in use stays whole when the configuration goes.
  EnvelopeSettings::SetConfiguration({});
  EXPECT_EQ(second->SIGN_KEY(), kSignKey);
  EXPECT_EQ(EnvelopeSettings::Current(), nullptr);
  // With nothing configured, the value named is the first one checked, REQUEST_AES_KEY.
  EXPECT_TRUE(log->Contains("Failed to read envelope settings 'REQUEST_AES_KEY': not set"));
}

}  // namespace
