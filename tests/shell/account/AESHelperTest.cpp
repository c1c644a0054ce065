/*
 * Checks AES-128-CBC with Base64 text, the generated initialisation vectors and the upper-case MD5
 * digests against fixed results. The first test installs a scoped envelope configuration with a
 * freshly generated RSA key. The short Encrypt and Decrypt forms take the request key from it and
 * must agree with the forms that are given the key. That test ends by emptying the settings, so
 * whatever needs them has to run before.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/crypto/RsaPrivateKey.h"
#include "shell/account/AESHelper.h"
#include "shell/account/MD5Helper.h"
#include "tests/shell/account/EnvelopeTestSupport.h"
#include "tests/support/ScriptedSecureRandom.h"

namespace {

using namespace envelope_testing;

// The cipher texts are the openssl tool's:
//   printf '<text>' | openssl enc -aes-128-cbc -K $(printf 0123456789abcdef | xxd -p) \
//     -iv $(printf <iv> | xxd -p) -base64 -A
TEST(AESHelper, TheFormsWithoutAKeyUseTheRequestKey) {
  engine::ScopedLogCapture log;
  ScopedEnvelopeConfiguration configuration(
      TestValues(engine::RsaPrivateKey::Generate(512).value().PublicXml()));
  EXPECT_EQ(AESHelper::Encrypt("{}", kIv).value(), "f3oP3IS4h5AZOr6nu1vB8m==");
  EXPECT_EQ(AESHelper::Encrypt("{}", kRequestAesKey, kIv).value(), "f3oP3IS4h5AZOr6nu1vB8m==");
  const char* wallet = "vXM3bzOts3vvgW3QWwgUXHQ4Oria1846yYunqwDlz5azLJUmmO0Hx6YoFuqTVNd7";
  EXPECT_EQ(AESHelper::Decrypt(wallet, kReplyAesIv).value(),
            R"({"clientData":{"wallet":{"gem":1234}}})");
  EXPECT_EQ(AESHelper::Decrypt(wallet, kRequestAesKey, kReplyAesIv).value(),
            R"({"clientData":{"wallet":{"gem":1234}}})");

  // The good text has 24 characters; one fewer or an added newline breaks the multiple of 4. A
  // wrong vector garbles the only block, including the 14 padding bytes after "{}". An empty text
  // fails because padding gives even an empty plain text a full block.
  struct Case {
    const char* text;
    const char* key;
    const char* iv;
    const char* reason;
  };
  // clang-format off
  const Case cases[] = {
      {"f3oK4WM5p2QEXi0bg7fM7g=", kRequestAesKey, kIv, "not Base64: the length is not a multiple of 4"},
      {"f3oP3IS4h5AZOr6nu1vB8m==\n", kRequestAesKey, kIv, "not Base64: the length is not a multiple of 4"},
      {"f3oP3IS4h5AZOr6nu1vB8m==", kRequestAesKey, kReplyAesIv, "bad padding"},
      {"f3oP3IS4h5AZOr6nu1vB8m==", "0123456789abcde", kIv, "the key is 15 bytes, not 16"},
      {"", kRequestAesKey, kIv, "the cipher text is not a whole number of blocks"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto plain = AESHelper::Decrypt(c.text, c.key, c.iv);
    EXPECT_FALSE(plain);
    EXPECT_EQ(plain.error(), c.reason);
  }
  // Failures of the calls with an explicit key are reported through the result alone and leave the
  // log empty.
  EXPECT_TRUE(log->entries().empty());

  // Without settings the short forms fail, and say why in the log.
  EnvelopeSettings::SetConfiguration({});
  EXPECT_EQ(AESHelper::Encrypt("{}", kIv).error(), "the envelope settings are missing or broken");
  EXPECT_FALSE(AESHelper::Decrypt(wallet, kReplyAesIv));
  EXPECT_TRUE(log->Contains("Failed to read envelope settings 'REQUEST_AES_KEY': not set"));
}

TEST(AESHelper, GenerateIVDrawsLettersAndDigitsFromTheSecureSource) {
  {
    // The scripted bytes are in force just inside these braces. The draws below must come after
    // them, or they would not test the real source.
    engine::testing_support::ScopedSecureRandom bytes(kIvBytes);
    EXPECT_EQ(AESHelper::GenerateIV(16).value(), kIv);
  }
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string iv = AESHelper::GenerateIV(16).value();
    ASSERT_EQ(iv.size(), 16u);
    for (char c : iv) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << iv;
    seen.insert(iv);
  }
  EXPECT_EQ(seen.size(), 20u) << "the real source repeats itself";
}

TEST(MD5Helper, WritesUpperCaseHex) {
  // printf 'abcdefghijklmno<cipher>abcdefghijklmno1700000000123abcdefghijklmno' | openssl dgst -md5
  EXPECT_EQ(MD5Helper::CreateMD5("abcdefghijklmnoRLzdWaaf9iEREJIt5cbMnInzHeblfFzJ1yghNFRtO0k+8yZ"
                                 "Qg9LW32L35nylXI5Habcdefghijklmno1700000000123abcdefghijklmno")
                .value(),
            "85958D3205C43F3838422DB28CFE0C4E");
  // Empty input is valid and has a digest of its own; it is not an error.
  EXPECT_EQ(MD5Helper::CreateMD5("").value(), "D41D8CD98F00B204E9800998ECF8427E");
}

}  // namespace
