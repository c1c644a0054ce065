#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/ScriptedGameBackend.h"
#include "foundation/Universe.h"
#include "progression/Cloud.h"
#include "progression/Player.h"
#include "tests/app_startup/StartupFixture.h"

namespace {

// The start-up with the scripted backend: what the cloud sends (nothing) and when it would.
class CloudSyncTest : public StartupFixture {
 protected:
  CloudSyncTest() {
    auto scripted = std::make_unique<engine::ScriptedGameBackend>();
    backend = scripted.get();
    engine::GameBackend::SetCurrent(std::move(scripted));
    RegisterWithRecorder();
    engine.LoadSceneNow("Boot");
    driver.Step();
  }

  engine::ScriptedGameBackend* backend = nullptr;
};

TEST_F(CloudSyncTest, TheStartUpPreparesTheLoginAndPausingUploadsOnlyWhenLoggedIn) {
  EXPECT_TRUE(Cloud::Instance().PreparedLogin().has_value()) << "the boot started the flow";
  EXPECT_TRUE(backend->logins().empty());
  driver.Step(5);
  EXPECT_TRUE(backend->logins().empty());

  driver.Pause();
  driver.Resume();
  EXPECT_TRUE(backend->updates().empty()) << "not logged in: nothing is uploaded";

  // Were the client logged in, the pause would upload the profile as it stands.
  backend->SetLoggedIn(true);
  driver.Pause();
  ASSERT_EQ(backend->updates().size(), 1u);
  EXPECT_EQ(backend->updates()[0].data.at(Cloud::kProfileDataKey),
            App::Instance().Player()->ToJson());
  driver.Resume();
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(CloudSyncTest, TheSaveResetMakesTheClientForgetItsCredentials) {
  backend->SetLoggedIn(true);
  Universe::Instance()->ResetSave();
  EXPECT_EQ(backend->credentialResets(), 1);
  EXPECT_FALSE(backend->IsClientLoggedIn());
}

}  // namespace
