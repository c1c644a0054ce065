#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/storage/MemorySettings.h"
#include "engine/storage/StoredSettings.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/UserLoginObj.h"
#include "shell/account/WebPayManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkConst.h"
#include "shell/sdk/bridge/BuiltInBridge.h"
#include "shell/sdk/bridge/Mgr.h"
#include "tests/shell/account/EnvelopeTestSupport.h"
#include "tools/testserver/AccountPayPeer.h"

namespace login_testing {

using Json = nlohmann::ordered_json;
using Peer = testserver::AccountPayPeer;
using namespace std::chrono_literals;

// A built-in bridge whose text answers can be set by key (the configuration JSON, the advertising
// id); every other answer is the built-in one.
class AccountBridge final : public sdk::bridge::BuiltInBridge {
 public:
  AccountBridge() : BuiltInBridge(Values{}, NoAb()) {}
  static AccountBridge& Install() {
    auto bridge = std::make_unique<AccountBridge>();
    AccountBridge& ref = *bridge;
    sdk::bridge::Mgr::SetBridgeForTest(std::move(bridge));
    return ref;
  }
  std::map<std::string, std::string> strings;
  std::string GetString(const std::string& key, int i, const std::string& s) override {
    if (auto it = strings.find(key); it != strings.end()) return it->second;
    return BuiltInBridge::GetString(key, i, s);
  }
  std::string className() const override { return "AccountBridge"; }

 private:
  static const nlohmann::ordered_json& NoAb() {
    static const nlohmann::ordered_json none = nlohmann::ordered_json::object();
    return none;
  }
};

// The game's side of the rubies as the shell sees it: the server's total is set without a push,
// a top-up is added and the new total pushed back, as the player's loot does.
struct FakeLoot {
  int rubies = -1;  // never set
  std::vector<int> sets;
  void Hear(WebPayManager& pay) {
    pay.SetGemsRequested.Add([this](int n) {
      rubies = n;
      sets.push_back(n);
    });
    pay.ChangeGemsRequested.Add([this](int n) {
      rubies += n;
      WebPayManager::Instance().SaveGemNum(rubies);
    });
  }
  // A change the game makes itself (a purchase), pushed like every other.
  void Change(int delta) {
    rubies += delta;
    WebPayManager::Instance().SaveGemNum(rubies);
  }
};

// The shell against the account and pay peer on 127.0.0.1 over real curl: the SDK's configuration
// names the peer as the server, its advertising id is "", the envelope keys are the suite's and
// loopback http is allowed. Frames are 1/60 s; the shell's loop runs (its keyed timers drive the
// poll). Settings and credentials are in memory unless a test installs others first.
class LoginPeerTest : public ::testing::Test {
 protected:
  LoginPeerTest() {
    peer.Start();
    envelope_testing::Values values = envelope_testing::TestValues(peer.publicKeyXml());
    values["allow_loopback_http"] = "true";
    configuration.Set(values);
    NewRun();
  }
  ~LoginPeerTest() override {
    peer.Stop();
    driver_.reset();
    engine_.reset();
    sdk::Sdk::ResetForTest();
  }

  // A fresh engine (the next start of the program): nothing in memory survives, only what the
  // stores kept. InstallStores puts the run's stores in place.
  void NewRun() {
    driver_.reset();
    engine_.reset();
    sdk::Sdk::ResetForTest();
    engine_ = std::make_unique<engine::Engine>();
    driver_ = std::make_unique<engine::HeadlessDriver>(*engine_);
    InstallStores();
    engine::AttachHttpToFrameLoop(*engine_);
    AccountBridge& bridge = AccountBridge::Install();
    bridge.strings[sdk::SdkConst::JSON_NAME] =
        Json{{"h5_tss_url", peer.url("")}, {"h5_pay_channel", "PP"}}.dump();
    bridge.strings[sdk::SdkConst::GA_ID] = "";
    loot = FakeLoot{};
  }
  virtual void InstallStores() {}
  engine::HeadlessDriver& driver() { return *driver_; }

  // The login bootstrap (which starts the shell's loop) and the game's loot listening.
  void Boot() {
    engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
    loot.Hear(WebPayManager::Instance());
  }

  static LoginNetManager& Net() { return LoginNetManager::Instance(); }
  static WebPayManager& Pay() { return WebPayManager::Instance(); }

  // Frames (with a little real time for the peer) until done() or the real limit.
  void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      driver().Step();
      // Real time for the peer: 15 s of engine time (a time-out) take at least 1.8 s.
      std::this_thread::sleep_for(2ms);
    }
  }
  // Frames until nothing is in flight any more and then a few more.
  void Settle() {
    RunUntil([] { return engine::Http().pendingCount() == 0 && !Net().isRequesting; });
    for (int i = 0; i < 5; ++i) {
      RunUntil([] { return engine::Http().pendingCount() == 0; });
      driver().Step();
    }
  }
  // `seconds` of engine time, letting each reply in before the next frame.
  void Play(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      RunUntil([] { return engine::Http().pendingCount() == 0; }, 3s);
      driver().Step();
    }
  }

  // Logs in and waits for the reply; the reply's code.
  int Login(const std::string& email, const std::string& password, const std::string& phone = "") {
    int code = 0;
    LoginNetSendLogin data;
    data.email = email;
    data.password = password;
    data.phone = phone;
    EXPECT_TRUE(Net().SendLogin(
        data, [&code](const LoginNetResponseData<LoginNetBackLogin>& r) { code = r.code; }, false));
    RunUntil([&code] { return code != 0; });
    return code;
  }

  std::vector<Peer::LogEntry> Requests(std::string_view path) const {
    std::vector<Peer::LogEntry> out;
    for (const Peer::LogEntry& e : peer.log())
      if (e.path == path) out.push_back(e);
    return out;
  }
  // The "requestData" of a plain request.
  static Json RequestData(const Peer::LogEntry& entry) {
    return Json::parse(entry.body).at("requestData");
  }

  engine::ScopedLogCapture log;
  Peer peer{{envelope_testing::kRequestAesKey, envelope_testing::kReplyAesIv,
             envelope_testing::kSignKey}};
  envelope_testing::ScopedEnvelopeConfiguration configuration{{}};
  FakeLoot loot;

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace login_testing
