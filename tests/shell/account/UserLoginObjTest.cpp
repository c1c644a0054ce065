// The login bootstrap starts the shell's player loop, whose object carries an idle web-pay
// component beside the one the shell talks to.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "shell/account/UserLoginObj.h"
#include "shell/account/WebPayManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/SPlayerComponent.h"
#include "shell/sdk/Sdk.h"

namespace {

size_t RootsNamed(engine::Engine& engine, const std::string& name, engine::Object** found) {
  size_t n = 0;
  for (engine::Object* o : engine.roots())
    if (o->name() == name) {
      ++n;
      *found = o;
    }
  return n;
}

}  // namespace

TEST(UserLoginObj, StartsTheShellLoopOnceWithAnIdleWebPayComponent) {
  sdk::Sdk::ResetForTest();
  {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
    EXPECT_TRUE(SPlayer::instance().isInitValid());
    EXPECT_EQ(60, engine::Time::targetFrameRate());
    EXPECT_TRUE(engine::Time::neverSleep());

    engine::Object* player = nullptr;
    ASSERT_EQ(1u, RootsNamed(engine, "SPlayer", &player));
    EXPECT_EQ(SPlayer::instance().component(), player->GetComponent<SPlayerComponent>());
    WebPayManager* idle = player->GetComponent<WebPayManager>();
    ASSERT_NE(nullptr, idle) << "added by the bootstrap's hook";
    EXPECT_EQ(nullptr, WebPayManager::instance()) << "the idle one is not the instance";
    WebPayManager& wallet = WebPayManager::Instance();
    EXPECT_NE(&wallet, idle);
    EXPECT_NE(&wallet.gameObject(), player) << "on an object of its own";

    // A second bootstrap (the boot scene again) goes; the loop does not start twice.
    engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
    driver.Step(3);
    ASSERT_EQ(1u, RootsNamed(engine, "SPlayer", &player));
    EXPECT_EQ(idle, player->GetComponent<WebPayManager>());
    EXPECT_EQ(&wallet, WebPayManager::instance());
  }
  sdk::Sdk::ResetForTest();
}
