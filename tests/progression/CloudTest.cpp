/*
 * Drives the cloud sync against a scripted backend: reading the stored user, preparing and sending
 * logins, uploading the profile and handling failed or late answers. A test starts the Cloud
 * singleton, lets it issue a request, queues an answer on the backend and steps the headless
 * driver, since answers are delivered on a later frame. Results are read from three places: the
 * stored settings, the captured log and the count of finished syncs. The singleton lives on within
 * a test, so loops over cases must reset what they changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/ScriptedGameBackend.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/ConfigLoaderSettings.h"
#include "foundation/utils/Utils.h"
#include "progression/Cloud.h"

namespace {

using engine::BackendError;
using engine::DeviceLoginRequest;
using engine::DeviceLoginResult;

// An engine with the scripted backend installed, and the number of finished syncs heard.
class CloudTest : public ::testing::Test {
 protected:
  // The members below are already built when this body runs, so the engine exists before the
  // backend is installed. The raw pointer is taken before the move, because ownership then passes
  // to GameBackend and the tests still need to script the answers.
  CloudTest() {
    auto scripted = std::make_unique<engine::ScriptedGameBackend>();
    backend = scripted.get();
    engine::GameBackend::SetCurrent(std::move(scripted));
  }

  // Each call adds one more listener to the same Cloud instance. A test that calls this repeatedly
  // must clear the event in between, or one finished sync would be counted several times.
  Cloud& StartCloud() {
    Cloud& cloud = Cloud::Instance();
    cloud.CloudSyncFinishedEvent.Add([this] { ++finished; });
    return cloud;
  }
  static std::string Stored(const char* key) { return engine::Settings().GetString(key); }
  int WarningCount() { return static_cast<int>(log->Count(engine::LogLevel::Warning)); }

  // The driver refers to the engine, so the engine has to be declared first; it is then also
  // destroyed after the driver.
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture log;
  engine::ScriptedGameBackend* backend = nullptr;
  int finished = 0;
};

TEST_F(CloudTest, TheCurrentUserComesFromTheStoredRecord) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::optional<std::string> user;
    bool warned;
  };
  // An absent key and an empty text both mean no user and give no warning. Text that is present
  // but lacks a non-empty string id gives no user and a warning.
  const Case cases[] = {
      {"fresh install", std::nullopt, std::nullopt, false},
      {"empty text", "", std::nullopt, false},
      {"a user", R"({"PlayfabId":"X"})", "X", false},
      {"other members too", R"({"PlayfabId":"P-2","Extra":1})", "P-2", false},
      {"no JSON", "PlayfabId=X", std::nullopt, true},
      {"an empty id", R"({"PlayfabId":""})", std::nullopt, true},
      {"a number for the id", R"({"PlayfabId":7})", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one Cloud, so the settings are wiped here and the load must also drop the
    // previous user: "no JSON" follows a case that left "P-2" and still expects none.
    engine::Settings().DeleteAll();
    if (c.stored) engine::Settings().SetString(Cloud::kCurrentUserKey, *c.stored);
    log->Clear();
    Cloud& cloud = Cloud::Instance();
    cloud.LoadCurrentUser();
    ASSERT_EQ(cloud.CurrentUser().has_value(), c.user.has_value());
    if (c.user) EXPECT_EQ(cloud.CurrentUser()->PlayfabId, *c.user);
    EXPECT_EQ(log->Contains("Failed to read 'CURRENTUSER': not a cloud user record"), c.warned);
    if (!c.warned) EXPECT_EQ(WarningCount(), 0);
  }
}

TEST_F(CloudTest, StartSyncFlowPreparesTheAndroidLoginAndSendsNothing) {
  Utils::Devices::SetDeviceModel("Pixel 7");
  ConfigLoaderSettings configuration;
  // The title id set here must come back as titleId in the prepared request below.
  configuration.Set(Cloud::kTitleIdSetting, "A1B2C");
  ConfigLoaderSettings::Install(configuration);
  Cloud& cloud = StartCloud();
  EXPECT_FALSE(cloud.PreparedLogin().has_value());

  cloud.StartSyncFlow();
  // Several frames pass so that work put off to a later frame would have shown up before the
  // checks that nothing was sent.
  driver.Step(5);
  EXPECT_TRUE(backend->logins().empty()) << "nothing is sent";
  EXPECT_EQ(finished, 0) << "no login attempt, so no end of one";
  EXPECT_FALSE(backend->IsClientLoggedIn());

  ASSERT_TRUE(cloud.PreparedLogin().has_value());
  const DeviceLoginRequest& request = *cloud.PreparedLogin();
  EXPECT_EQ(request.device, DeviceLoginRequest::Device::Android);
  EXPECT_EQ(request.deviceId, "") << "the Android device id is not filled";
  EXPECT_TRUE(request.createAccount);
  EXPECT_EQ(request.deviceModel, "Pixel 7");
  EXPECT_EQ(request.operatingSystem, engine::DeviceFacts::OperatingSystem());
  // Without this check, the comparison above would also pass if both sides were empty.
  EXPECT_NE(request.operatingSystem, "");
  EXPECT_EQ(request.encryptedRequest, "");
  EXPECT_EQ(request.playerSecret, "");
  EXPECT_EQ(request.titleId, "A1B2C");
  EXPECT_TRUE(request.loginTitlePlayerAccountEntity);
  EXPECT_TRUE(request.infoRequestParameters.getUserData);
  EXPECT_FALSE(request.infoRequestParameters.getUserAccountInfo);
  EXPECT_FALSE(engine::Settings().HasKey(Cloud::kCurrentUserKey));
}

TEST_F(CloudTest, AProfileOfUpToTenThousandBytesGoesToTheBackendAndALargerOneIsRefused) {
  Cloud& cloud = StartCloud();
  backend->SetLoggedIn(true);
  // The limit is inclusive: 10000 bytes are sent, 10001 are refused. The size line is logged in
  // both cases, so it does not prove that an upload took place.
  const std::string fits(10000, 'p');
  cloud.UploadProgress(fits);
  ASSERT_EQ(backend->updates().size(), 1u);
  EXPECT_EQ(backend->updates()[0].data, (std::map<std::string, std::string>{{"profile", fits}}));
  EXPECT_EQ(backend->updates()[0].permission, engine::UserDataPermission::Private);
  EXPECT_TRUE(log->Contains("UpdateUserData. Size = 10000, profile: " + fits));
  EXPECT_EQ(WarningCount(), 0);

  const std::string over(10001, 'p');
  cloud.UploadProgress(over);
  EXPECT_EQ(backend->updates().size(), 1u) << "nothing more sent";
  EXPECT_TRUE(log->Contains("UpdateUserData. Size = 10001, profile: " + over));
  EXPECT_TRUE(log->Contains("You CANT upload a player profile that is over 10000 bytes"));
}

TEST_F(CloudTest, NothingIsUploadedWhileTheClientIsNotLoggedIn) {
  Cloud& cloud = StartCloud();
  cloud.UploadProgress("{}");
  cloud.UploadCurrentProgress();
  EXPECT_TRUE(backend->updates().empty());
  // The login check comes before the size line, so unlike an oversized profile this attempt leaves
  // no trace of an upload in the log.
  EXPECT_FALSE(log->ContainsSubstring("UpdateUserData"));
}

TEST_F(CloudTest, AnIosLoginStoresTheIdentityAndEndsTheSync) {
  // The login takes its device id from this stored key, so it must be set before LoginGuestIOS().
  engine::Settings().SetString(Cloud::kDeviceIdKey, "vendor-1");
  Cloud& cloud = StartCloud();
  cloud.LoginGuestIOS();
  ASSERT_EQ(backend->logins().size(), 1u);
  const DeviceLoginRequest& request = backend->logins()[0];
  EXPECT_EQ(request.device, DeviceLoginRequest::Device::IOS);
  EXPECT_EQ(request.deviceId, "vendor-1");
  EXPECT_EQ(request.operatingSystem, "") << "the iOS request leaves it empty";
  EXPECT_TRUE(request.createAccount);
  EXPECT_TRUE(request.infoRequestParameters.getUserData);

  ASSERT_TRUE(backend->AnswerLogin(DeviceLoginResult{"P-9", false, {{"profile", "{}"}}}));
  EXPECT_EQ(finished, 0) << "the answer comes on a later frame";
  // AnswerLogin() merely queues the answer; this step delivers it, and the checks on the user and
  // the settings hold from here on.
  driver.Step();
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(cloud.CurrentUser().has_value());
  EXPECT_EQ(cloud.CurrentUser()->PlayfabId, "P-9");
  // The id is stored twice: inside the JSON record that LoadCurrentUser() reads, and as plain text
  // under the player id key.
  EXPECT_EQ(Stored(Cloud::kCurrentUserKey), R"({"PlayfabId":"P-9"})");
  EXPECT_EQ(Stored(Cloud::kPlayerIdKey), "P-9");
  EXPECT_EQ(Cloud::GetCloudPlayerId(), "P-9");
  EXPECT_EQ(Cloud::GetDeviceId(), "vendor-1");
  EXPECT_EQ(WarningCount(), 0);
}

TEST_F(CloudTest, AFailedOrEmptyLoginChangesNothingAndStillEndsTheSync) {
  struct Case {
    const char* name;
    std::optional<BackendError> error;  // none: an empty answer
    std::vector<std::string> warnings;
  };
  // An unavailable service ends the sync without a warning. An empty answer gives two: one for the
  // empty answer itself, then the general one, whose error name and message are both empty, so its
  // text ends in ": : ".
  const Case cases[] = {
      {"banned",
       BackendError{1002, "AccountBanned", "no"},
       {"Failed to log in to the game backend: AccountBanned: no"}},
      {"service down", BackendError{1123, "ServiceUnavailable", "later"}, {}},
      {"empty answer",
       std::nullopt,
       {"Failed to log in to the game backend: the login answer is empty",
        "Failed to log in to the game backend: : "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Settings().DeleteAll();
    // An earlier identity is stored and loaded first, so the checks below can tell "left alone"
    // from "never set".
    engine::Settings().SetString(Cloud::kCurrentUserKey, R"({"PlayfabId":"OLD"})");
    engine::Settings().SetString(Cloud::kDeviceIdKey, "vendor-1");
    finished = 0;
    Cloud& cloud = StartCloud();
    cloud.LoadCurrentUser();
    log->Clear();
    cloud.LoginGuestIOS();
    if (c.error)
      ASSERT_TRUE(backend->FailLogin(*c.error));
    else
      ASSERT_TRUE(backend->AnswerLogin(std::nullopt));
    driver.Step();
    EXPECT_EQ(finished, 1);
    std::vector<std::string> warnings;
    for (const auto& entry : log->entries())
      if (entry.level == engine::LogLevel::Warning) warnings.push_back(entry.text);
    EXPECT_EQ(warnings, c.warnings);
    ASSERT_TRUE(cloud.CurrentUser().has_value());
    EXPECT_EQ(cloud.CurrentUser()->PlayfabId, "OLD");
    EXPECT_EQ(Stored(Cloud::kCurrentUserKey), R"({"PlayfabId":"OLD"})");
    EXPECT_FALSE(engine::Settings().HasKey(Cloud::kPlayerIdKey));
    EXPECT_EQ(Stored(Cloud::kDeviceIdKey), "vendor-1");
    // The next round calls StartCloud() again on the same instance. With the old listener still
    // there, one finished sync would raise the count to 2.
    cloud.CloudSyncFinishedEvent.Clear();
  }
}

TEST_F(CloudTest, AFailedUploadIsReportedUnlessTheServiceIsDown) {
  Cloud& cloud = StartCloud();
  backend->SetLoggedIn(true);
  // Three uploads are left waiting, one for each answer below: a real failure, an unavailable
  // service and a success.
  for (int i = 0; i < 3; ++i) cloud.UploadProgress("{}");
  ASSERT_TRUE(backend->FailUpdate({1000, "InvalidParams", "too large"}));
  ASSERT_TRUE(backend->FailUpdate({1123, "ServiceUnavailable", "down"}));
  ASSERT_TRUE(backend->AnswerUpdate());
  // The uploads logged their own size lines, and the answers are delivered in the step below, so
  // clearing here leaves just what the answers log.
  log->Clear();
  driver.Step();
  std::vector<std::string> lines;
  for (const auto& entry : log->entries()) lines.push_back(entry.text);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Your JSON save file is probably too big",
                                      "Failed to update the user data: InvalidParams: too large"}));
}

TEST_F(CloudTest, AnAnswerForAGoneCloudIsDropped) {
  engine::Settings().SetString(Cloud::kDeviceIdKey, "vendor-1");
  StartCloud().LoginGuestIOS();
  Cloud::Instance().Destroy();
  // A frame passes so that the destruction is complete before the answer is queued. The backend
  // still holds the request and accepts the answer; it is the delivery that must have no effect.
  driver.Step();
  ASSERT_TRUE(backend->AnswerLogin(DeviceLoginResult{"P-9", false, {}}));
  driver.Step();
  EXPECT_FALSE(engine::Settings().HasKey(Cloud::kCurrentUserKey));
  EXPECT_EQ(finished, 0);
}

TEST_F(CloudTest, ResetMakesTheClientForgetItsCredentials) {
  backend->SetLoggedIn(true);
  Cloud::Reset();
  EXPECT_EQ(backend->credentialResets(), 1);
  EXPECT_FALSE(backend->IsClientLoggedIn());
}

}  // namespace
