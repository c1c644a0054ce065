/*
 * Lets the ad tests play the ad network. A position's calls go through the scripted bridge, which
 * notes Do and Is and either answers them itself or passes them to a fixed bridge. Callbacks come
 * back by two routes: from the fixed bridge when a show is forwarded, or from ReportFromThread
 * when the test wants to choose them. The fixture must install the bridge, the settings and the
 * clock before a position is made, since a position registers its callback and reads its stored
 * count then.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SqliteSettings.h"
#include "engine/storage/StoredSettings.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/bridge/CallbackList.h"
#include "shell/sdk/bridge/FixedAndroidProxy.h"
#include "shell/sdk/bridge/IBridge.h"
#include "shell/sdk/bridge/Mgr.h"
#include "tests/support/TempFolder.h"

// The ad network as a test wants it: every call forwarded to a fixed bridge and recorded, except
// that a scripted key is answered (or swallowed) here, and callbacks can be reported from a
// worker thread.
class ScriptedBridge final : public sdk::bridge::IBridge {
 public:
  // Like the record of the other SDK tests, compared field by field; boolValue is set by Do and
  // stays false for Is.
  struct Call {
    std::string op, key;
    int intValue = 0;
    bool boolValue = false;
    std::string strValue;
    bool operator==(const Call&) const = default;
  };
  // Holds Do and Is calls only, in order. The other operations are forwarded without a trace, so
  // they need not appear in an expected list.
  std::vector<Call> calls;
  std::map<std::string, bool> isAnswers;  // answered here, not forwarded
  std::set<std::string> swallowed;        // Do calls not forwarded

  // Each callback hears the keys in order, from one worker thread, joined before returning.
  void ReportFromThread(std::vector<std::string> keys, int position) {
    // The worker uses this object and its own copies of the keys and the number. The join below
    // keeps the object alive for as long as the thread runs.
    std::thread worker([this, keys, position] {
      // Works on a snapshot, so the loop does not depend on the list while callbacks run. One
      // callback hears all the keys before the next one hears any.
      for (const auto& cb : own_.Snapshot())
        for (const std::string& key : keys) cb(key, position, "");
    });
    // After the join the test can look at the results without a race, and anything the callbacks
    // queued is waiting for the next step.
    worker.join();
  }
  // Counts OnAction callbacks only, the kind a position registers.
  size_t callbackCount() const { return own_.size(); }

  void On(const std::string& k, int i, const std::string& s) override { inner_->On(k, i, s); }
  // A swallowed call is still recorded; only the fixed bridge, and any callbacks it would report,
  // are left out.
  void Do(const std::string& k, int i, bool b, const std::string& s) override {
    calls.push_back({"Do", k, i, b, s});
    if (!swallowed.count(k)) inner_->Do(k, i, b, s);
  }
  // A scripted answer, true or false, ends the call here, so the test has to report the show's
  // callbacks itself.
  bool Is(const std::string& k, int i, const std::string& s) override {
    calls.push_back({"Is", k, i, false, s});
    if (auto it = isAnswers.find(k); it != isAnswers.end()) return it->second;
    return inner_->Is(k, i, s);
  }
  bool Jump(const std::string& k, const std::string& s, int i) override {
    return inner_->Jump(k, s, i);
  }
  void Set(const std::string& k, int i, bool b, const std::string& s,
           const sdk::AnyValue& o) override {
    inner_->Set(k, i, b, s, o);
  }
  int32_t GetInt(const std::string& k, int i, const std::string& s) override {
    return inner_->GetInt(k, i, s);
  }
  std::string GetString(const std::string& k, int i, const std::string& s) override {
    return inner_->GetString(k, i, s);
  }
  int64_t GetLong(const std::string& k, int i, const std::string& s) override {
    return inner_->GetLong(k, i, s);
  }
  float GetFloat(const std::string& k, int i, const std::string& s) override {
    return inner_->GetFloat(k, i, s);
  }
  double GetDouble(const std::string& k, int i, const std::string& s) override {
    return inner_->GetDouble(k, i, s);
  }
  sdk::AnyValue GetObject(const std::string& k, int i, const std::string& s) override {
    return inner_->GetObject(k, i, s);
  }

  using A = sdk::bridge::SdkAction;
  // Kept in both lists: own_ serves ReportFromThread, and inner_ lets the fixed bridge report a
  // show that was forwarded to it.
  void addAction(const A::OnAction& cb) override {
    own_.Add(cb);
    inner_->addAction(cb);
  }
  // Has to undo both registrations, or one of the two routes would go on calling a destroyed
  // position.
  void removeAction(const A::OnAction& cb) override {
    own_.Remove(cb);
    inner_->removeAction(cb);
  }
  // The other callback kinds live only in the fixed bridge; ReportFromThread does not reach them.
  void addAction(const A::DoAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::DoAction& cb) override { inner_->removeAction(cb); }
  void addAction(const A::IsAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::IsAction& cb) override { inner_->removeAction(cb); }
  void addAction(const A::JumpAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::JumpAction& cb) override { inner_->removeAction(cb); }
  void addAction(const A::SetAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::SetAction& cb) override { inner_->removeAction(cb); }
  void addAction(const A::GetIntAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::GetIntAction& cb) override { inner_->removeAction(cb); }
  void addAction(const A::GetStringAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::GetStringAction& cb) override { inner_->removeAction(cb); }
  void addAction(const A::GetLongAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::GetLongAction& cb) override { inner_->removeAction(cb); }
  void addAction(const A::GetFloatAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::GetFloatAction& cb) override { inner_->removeAction(cb); }
  void addAction(const A::GetDoubleAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::GetDoubleAction& cb) override { inner_->removeAction(cb); }
  void addAction(const A::GetObjectAction& cb) override { inner_->addAction(cb); }
  void removeAction(const A::GetObjectAction& cb) override { inner_->removeAction(cb); }
  // The iOS callbacks are dropped, not forwarded, so nothing in these tests can call them.
  void IOS_SetIsHideIdfaReward(std::function<bool()>) override {}
  void IOS_SetIdfaRewardCallback(std::function<void(int)>) override {}
  void IOS_SetIDFACallback(std::function<void()>) override {}
  void IOS_SetAddTipsCallback(std::function<void(const std::string&)>) override {}
  void IOS_SetAudioAction(std::function<void()>, std::function<void()>) override {}
  std::string className() const override { return "ScriptedBridge"; }

 private:
  // Made together with the scripted bridge, so a failure to create it shows up in the constructor.
  // The fixture does not change the resource root, so the settings come from the root in force.
  std::unique_ptr<sdk::bridge::IBridge> inner_ = sdk::bridge::FixedAndroidProxy::Create();
  sdk::bridge::CallbackList<A::OnAction> own_;
};

// Prints a call in a failed comparison, as in Is(ad_showRewardAd, 7, 0, {"ext_key1":"bonus"}).
inline std::ostream& operator<<(std::ostream& os, const ScriptedBridge::Call& c) {
  return os << c.op << "(" << c.key << ", " << c.intValue << ", " << c.boolValue << ", "
            << c.strValue << ")";
}

// An engine at 1/60 s, the SDK reset, the scripted bridge installed, stored settings in a real
// SQLite file and a manual clock.
class AdTest : public ::testing::Test {
 protected:
  AdTest() {
    // Comes first, so that statics of an earlier test do not meet the new bridge.
    sdk::Sdk::ResetForTest();
    auto b = std::make_unique<ScriptedBridge>();
    // Taken before the move. The object stays where it is, so the pointer is good until the bridge
    // is replaced or reset.
    bridge = b.get();
    sdk::bridge::Mgr::SetBridgeForTest(std::move(b));
    // The settings live in the test's own folder, so counts stored by one test are not seen by
    // another.
    engine::SetSettings(std::make_unique<engine::SqliteSettings>("rb-ads", folder.path()));
    auto c = std::make_unique<engine::ManualClock>(
        engine::Clock::TimePoint(std::chrono::seconds(1700000000)));
    clock = c.get();
    engine::Clock::SetCurrent(std::move(c));
  }
  // The settings are released here, before the members are destroyed, so the database is closed by
  // the time its folder goes.
  ~AdTest() override {
    engine::SetSettings(nullptr);
    engine::Clock::SetCurrent(nullptr);
    sdk::Sdk::ResetForTest();
  }

  // Closes the file and opens it again, as the next run would.
  std::unique_ptr<engine::SqliteSettings> Reopened() {
    // The old settings go before the file is opened again, so only what was really written is
    // found. The caller has to install the result with SetSettings before SDK code needs stored
    // values again.
    engine::SetSettings(nullptr);
    return std::make_unique<engine::SqliteSettings>("rb-ads", folder.path());
  }

  // Declared first and so destroyed last, after everything that might still use its files.
  engine::testing_support::TempFolder folder;
  engine::Engine engine;
  // Keeps the driver's default step, unlike the 0.125 s of the other SDK fixture.
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture logCapture;
  // Owned by the manager, as the clock below is by the engine; both serve only to script and
  // inspect.
  ScriptedBridge* bridge = nullptr;
  engine::ManualClock* clock = nullptr;
};
