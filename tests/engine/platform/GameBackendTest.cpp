/*
 * Checks when, in what order and on which thread a game backend answers its requests. Each request
 * carries callbacks made by Answers, which turn the answer into a line of text. Answers are held
 * until the HeadlessDriver steps a frame, so the tests compare the lines before and after Step.
 * The desktop backend reports an error by itself, while the scripted one keeps its requests until
 * the test answers them, here from a second thread.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/platform/DesktopGameBackend.h"
#include "engine/platform/GameBackend.h"
#include "engine/platform/ScriptedGameBackend.h"

namespace {

using engine::BackendError;
using engine::DeviceLoginRequest;
using engine::DeviceLoginResult;

// Writes down each answer as a line, and whether every one came on the main thread.
struct Answers {
  std::vector<std::string> lines;
  bool allOnMainThread = true;
  // Taken at construction, so Answers has to be built on the thread that steps the frames.
  std::thread::id main = std::this_thread::get_id();

  // The flag can only go from true to false, so a single answer on the wrong thread is remembered
  // to the end.
  void Note(std::string line) {
    lines.push_back(std::move(line));
    allOnMainThread = allOnMainThread && std::this_thread::get_id() == main;
  }
  // The callbacks hold a pointer to this object, which must outlive them. A null result is a legal
  // answer and gets its own line.
  engine::GameBackend::LoginCallback Login() {
    return [this](const DeviceLoginResult* r) {
      Note(r ? "login " + r->playerId : std::string("login (empty)"));
    };
  }
  engine::GameBackend::UpdateCallback Update() {
    return [this] { Note("updated"); };
  }
  engine::GameBackend::ErrorCallback Error() {
    return [this](const BackendError& e) {
      Note("error " + std::to_string(e.code) + " " + e.name + ": " + e.message);
    };
  }
};

// The driver is built from the engine, so the engine must be declared first.
class GameBackendTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  Answers answers;
};

TEST_F(GameBackendTest, TheDesktopBackendIsNeverLoggedInAndAnswersUnavailableNextFrame) {
  ASSERT_NE(dynamic_cast<engine::DesktopGameBackend*>(&engine::GameBackend::Current()), nullptr);
  engine::GameBackend& backend = engine::GameBackend::Current();
  backend.LoginWithDevice(DeviceLoginRequest{}, answers.Login(), answers.Error());
  backend.UpdateUserData({{{"profile", "{}"}}}, answers.Update(), answers.Error());
  backend.ForgetAllCredentials();
  // An answer given inside the request call itself would show up here.
  EXPECT_TRUE(answers.lines.empty());
  EXPECT_FALSE(backend.IsClientLoggedIn());
  driver.Step();
  const std::string unavailable = "error 1123 ServiceUnavailable: " +
                                  std::string(engine::DesktopGameBackend::kUnavailableMessage);
  // One line each for the login and the update; ForgetAllCredentials answers nothing.
  EXPECT_EQ(answers.lines, (std::vector<std::string>{unavailable, unavailable}));
}

TEST_F(GameBackendTest, TheScriptedBackendRecordsAndAnswersOldestFirstOnTheMainThread) {
  auto owned = std::make_unique<engine::ScriptedGameBackend>();
  // The reference is taken before ownership moves away, and stays good as long as this backend is
  // the current one.
  engine::ScriptedGameBackend& backend = *owned;
  engine::GameBackend::SetCurrent(std::move(owned));
  ASSERT_EQ(&engine::GameBackend::Current(), &backend);

  DeviceLoginRequest request;
  request.device = DeviceLoginRequest::Device::IOS;
  request.deviceId = "device-1";
  backend.LoginWithDevice(request, answers.Login(), answers.Error());
  // Reusing the same request object shows that the backend records a copy: entry 0 must still say
  // "device-1".
  request.deviceId = "device-2";
  backend.LoginWithDevice(request, answers.Login(), answers.Error());
  backend.LoginWithDevice(request, answers.Login(), answers.Error());
  ASSERT_EQ(backend.logins().size(), 3u);
  EXPECT_EQ(backend.logins()[0].deviceId, "device-1");
  EXPECT_FALSE(backend.IsClientLoggedIn());

  // No answer names its request; each takes the oldest one waiting. So the first login fails, the
  // second gets an empty result, the third gets "P-7", and the fourth call finds nothing and
  // returns false.
  std::thread service([&] {
    EXPECT_TRUE(backend.FailLogin({1001, "AccountBanned", "banned"}));
    EXPECT_TRUE(backend.AnswerLogin(std::nullopt));
    EXPECT_TRUE(backend.AnswerLogin(DeviceLoginResult{"P-7", true, {}}));
    EXPECT_FALSE(backend.AnswerLogin(DeviceLoginResult{}));  // none left
  });
  service.join();
  EXPECT_TRUE(answers.lines.empty());
  driver.Step();
  EXPECT_EQ(answers.lines, (std::vector<std::string>{"error 1001 AccountBanned: banned",
                                                     "login (empty)", "login P-7"}));
  EXPECT_TRUE(answers.allOnMainThread);
  EXPECT_TRUE(backend.IsClientLoggedIn()) << "a successful login logs the client in";

  backend.UpdateUserData({{{"profile", "{\"UID\":\"u\"}"}}}, answers.Update(), answers.Error());
  backend.UpdateUserData({{{"profile", "{}"}}}, answers.Update(), answers.Error());
  ASSERT_EQ(backend.updates().size(), 2u);
  EXPECT_EQ(backend.updates()[0].data.at("profile"), "{\"UID\":\"u\"}");
  // The request named no permission, so this is the default.
  EXPECT_EQ(backend.updates()[0].permission, engine::UserDataPermission::Private);
  EXPECT_TRUE(backend.AnswerUpdate());
  EXPECT_TRUE(backend.FailUpdate({1000, "InvalidParams", "too big"}));
  driver.Step();
  EXPECT_EQ(answers.lines.back(), "error 1000 InvalidParams: too big");
  EXPECT_EQ(answers.lines[answers.lines.size() - 2], "updated");

  backend.ForgetAllCredentials();
  EXPECT_EQ(backend.credentialResets(), 1);
  EXPECT_FALSE(backend.IsClientLoggedIn());
}

}  // namespace
