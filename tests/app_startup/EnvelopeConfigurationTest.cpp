/*
 * Feeds configuration text through ConfigLoaderSettings::Parse and checks that it reaches its two
 * users: the shell's envelope settings and the default curl options. The envelope test boots the
 * game, resets the save and reads the settings afterwards; the certificate test only registers the
 * scenes, once without the key and once with it. Configuration and options are shared by the whole
 * process, so each test puts them back at its end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/crypto/RsaPrivateKey.h"
#include "engine/net/CurlTransport.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/ConfigLoaderSettings.h"
#include "foundation/Universe.h"
#include "screens/GameScenes.h"
#include "shell/account/EnvelopeSettings.h"
#include "tests/app_startup/StartupFixture.h"

namespace {

// The shell's envelope values come from the program configuration, as a deployer writes it, and
// stay in force after the player resets the saved game; none of them is a stored setting.
class EnvelopeConfigurationTest : public StartupFixture {
 protected:
  // Installed in the constructor so that the values are in place before the test body registers
  // the scenes. The RSA key is made anew for each test, and only its public half goes into the
  // text.
  EnvelopeConfigurationTest() {
    ConfigLoaderSettings::Install(
        ConfigLoaderSettings::Parse("# the server's values (this test's own)\n"
                                    "shell_envelope.REQUEST_AES_KEY = 0123456789abcdef\n"
                                    "shell_envelope.REPLY_AES_IV = ReplyIV123456789\n"
                                    "shell_envelope.PUBLIC_KEY_RSA_XML = " +
                                        engine::RsaPrivateKey::Generate(512).value().PublicXml() +
                                        "\n"
                                        "shell_envelope.SIGN_KEY = abcdefghijklmno\n",
                                    "test"));
  }
  ~EnvelopeConfigurationTest() override {
    ConfigLoaderSettings::Install({});
    EnvelopeSettings::SetConfiguration({});
  }
};

TEST_F(EnvelopeConfigurationTest, TheEnvelopeSettingsOutliveAResetOfTheSave) {
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  driver.Step();
  ASSERT_NE(Universe::Instance(), nullptr);
  Universe::Instance()->ResetSave();
  driver.Step(2);
  ASSERT_EQ(engine.activeSceneName(), "Game");

  const auto settings = EnvelopeSettings::Current();
  ASSERT_NE(settings, nullptr) << "the configuration did not reach the shell";
  EXPECT_EQ(settings->REQUEST_AES_KEY(), "0123456789abcdef");
  EXPECT_EQ(settings->REPLY_AES_IV(), "ReplyIV123456789");
  EXPECT_EQ(settings->SIGN_KEY(), "abcdefghijklmno");
  // A 512-bit modulus takes 512 / 8 = 64 bytes, so the key came through the XML text at full
  // length.
  EXPECT_EQ(settings->publicKey().modulus().size(), 64u);
  // Looks for both the bare and the prefixed name, since a value could have been stored under
  // either.
  for (const char* name : {"REQUEST_AES_KEY", "REPLY_AES_IV", "PUBLIC_KEY_RSA_XML", "SIGN_KEY"}) {
    EXPECT_FALSE(engine::Settings().HasKey(name)) << name;
    EXPECT_FALSE(engine::Settings().HasKey(std::string("shell_envelope.") + name)) << name;
  }
  // The configured key values must not show up in the log, neither from parsing nor from the boot.
  EXPECT_FALSE(log->ContainsSubstring("0123456789abcdef"));
  EXPECT_FALSE(log->ContainsSubstring("abcdefghijklmno"));
}

// The deployer's extra certificate file reaches the HTTP client's options; without the key the
// options stay as they were.
TEST(ExtraCertificateConfiguration, TheProgramConfigurationNamesTheFileTheClientTrusts) {
  // Taken before either engine exists, so that the last line can restore the options the process
  // started with.
  const engine::CurlTransportOptions before = engine::DefaultCurlOptions();
  {
    engine::Engine engine;
    ConfigLoaderSettings::Install({});
    RegisterGameScenes(engine);
    EXPECT_EQ(engine::DefaultCurlOptions().extraCaFile, before.extraCaFile);
  }
  {
    // The first engine is gone by now, so this registration runs on a new one and must pick up the
    // newly installed file name.
    engine::Engine engine;
    ConfigLoaderSettings::Install(
        ConfigLoaderSettings::Parse("ExtraCaFile = /etc/ringbound/server-ca.pem\n", "test"));
    RegisterGameScenes(engine);
    EXPECT_EQ(engine::DefaultCurlOptions().extraCaFile, "/etc/ringbound/server-ca.pem");
  }
  ConfigLoaderSettings::Install({});
  EnvelopeSettings::SetConfiguration({});
  engine::SetDefaultCurlOptions(before);
}

}  // namespace
