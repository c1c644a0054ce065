/*
 * Gives the SDK tests a bridge that notes what it is asked and a fixture that isolates the static
 * state around it. A call from the SDK reaches the recorder, is stored, may trigger a hook or an
 * exception, and is then answered from an override or by the inner fixed bridge. The fixture first
 * resets the SDK and installs the opener, the clock and the settings folder; a test then calls
 * InstallRecorder, which reads those settings, and sets overrides on the returned reference before
 * it runs SDK code. The destructor undoes the global changes.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/resources/Resources.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/bridge/FixedAndroidProxy.h"
#include "shell/sdk/bridge/IBridge.h"
#include "shell/sdk/bridge/Mgr.h"
#include "tests/support/TempFolder.h"

// Forwards every call to an inner bridge and records the generic ones. Answers can be overridden
// by key, and a key can be made to throw.
class RecordingBridge final : public sdk::bridge::IBridge {
 public:
  // One recorded operation: op is the name of the bridge method, the rest are its arguments.
  // Operations without a bool parameter leave boolValue false. The defaulted comparison covers all
  // five fields, so an expected call must spell out each of them.
  struct Call {
    std::string op;
    std::string key;
    int intValue = 0;
    bool boolValue = false;
    std::string strValue;
    bool operator==(const Call&) const = default;
  };

  // Takes ownership of the inner bridge, which must not be null because the forwarding methods
  // call it unchecked.
  explicit RecordingBridge(std::unique_ptr<sdk::bridge::IBridge> inner)
      : inner_(std::move(inner)) {}

  // In the order of arrival. It grows until the test clears it.
  std::vector<Call> calls;
  // Counts registrations of OnAction callbacks only; a removal does not lower it.
  int onActionRegistrations = 0;
  // An entry here replaces the answer of Is for that key, and the inner bridge is then not asked.
  // The call is recorded all the same.
  std::map<std::string, bool> isAnswers;
  std::map<std::string, std::string> stringAnswers;
  // Empty means that nothing throws, so an empty key cannot be made to fail.
  std::string throwOnKey;
  std::function<void(const Call&)> onCall;  // runs as the bridge sees a call

  // Record comes before the inner call here and in the methods below, so a key that throws is in
  // the list but never reaches the inner bridge.
  void On(const std::string& key, int i, const std::string& s) override {
    Record({"On", key, i, false, s});
    inner_->On(key, i, s);
  }
  void Do(const std::string& key, int i, bool b, const std::string& s) override {
    Record({"Do", key, i, b, s});
    inner_->Do(key, i, b, s);
  }
  // The override is looked up by key alone, whatever the other arguments are. Since Record runs
  // first, throwOnKey wins over an answer set for the same key.
  bool Is(const std::string& key, int i, const std::string& s) override {
    Record({"Is", key, i, false, s});
    if (auto it = isAnswers.find(key); it != isAnswers.end()) return it->second;
    return inner_->Is(key, i, s);
  }
  // Jump takes its text before its number, unlike the other operations; the record puts them back
  // in the order of Call.
  bool Jump(const std::string& key, const std::string& s, int i) override {
    Record({"Jump", key, i, false, s});
    return inner_->Jump(key, s, i);
  }
  // The object argument is passed on but has no place in Call, so a test cannot see it in the
  // record.
  void Set(const std::string& key, int i, bool b, const std::string& s,
           const sdk::AnyValue& o) override {
    Record({"Set", key, i, b, s});
    inner_->Set(key, i, b, s, o);
  }
  int32_t GetInt(const std::string& key, int i, const std::string& s) override {
    Record({"GetInt", key, i, false, s});
    return inner_->GetInt(key, i, s);
  }
  // Works as Is does, with stringAnswers: this is how a test supplies its own "testConfig" text.
  std::string GetString(const std::string& key, int i, const std::string& s) override {
    Record({"GetString", key, i, false, s});
    if (auto it = stringAnswers.find(key); it != stringAnswers.end()) return it->second;
    return inner_->GetString(key, i, s);
  }
  int64_t GetLong(const std::string& key, int i, const std::string& s) override {
    Record({"GetLong", key, i, false, s});
    return inner_->GetLong(key, i, s);
  }
  float GetFloat(const std::string& key, int i, const std::string& s) override {
    Record({"GetFloat", key, i, false, s});
    return inner_->GetFloat(key, i, s);
  }
  double GetDouble(const std::string& key, int i, const std::string& s) override {
    Record({"GetDouble", key, i, false, s});
    return inner_->GetDouble(key, i, s);
  }
  sdk::AnyValue GetObject(const std::string& key, int i, const std::string& s) override {
    Record({"GetObject", key, i, false, s});
    return inner_->GetObject(key, i, s);
  }

  using A = sdk::bridge::SdkAction;
  // Only this overload counts; the other callback kinds are handed straight to the inner bridge,
  // which keeps the lists.
  void addAction(const A::OnAction& cb) override {
    ++onActionRegistrations;
    inner_->addAction(cb);
  }
  void removeAction(const A::OnAction& cb) override { inner_->removeAction(cb); }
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
  // The callbacks arrive by value and are moved on, so the recorder keeps no copy.
  void IOS_SetIsHideIdfaReward(std::function<bool()> cb) override {
    inner_->IOS_SetIsHideIdfaReward(std::move(cb));
  }
  void IOS_SetIdfaRewardCallback(std::function<void(int)> cb) override {
    inner_->IOS_SetIdfaRewardCallback(std::move(cb));
  }
  void IOS_SetIDFACallback(std::function<void()> cb) override {
    inner_->IOS_SetIDFACallback(std::move(cb));
  }
  void IOS_SetAddTipsCallback(std::function<void(const std::string&)> cb) override {
    inner_->IOS_SetAddTipsCallback(std::move(cb));
  }
  void IOS_SetAudioAction(std::function<void()> p, std::function<void()> r) override {
    inner_->IOS_SetAudioAction(std::move(p), std::move(r));
  }
  // Answers with the inner bridge's name, so code that asks for it does not notice the recorder.
  std::string className() const override { return inner_->className(); }

 private:
  // Stores first, then runs the hook, then throws, so the hook sees the call already in the list
  // and a failing call stays visible. The argument is the caller's own temporary, not an element
  // of calls, so it stays valid if the hook causes further calls and the vector grows.
  void Record(const Call& c) {
    calls.push_back(c);
    if (onCall) onCall(c);
    if (!throwOnKey.empty() && c.key == throwOnKey) throw std::runtime_error("bridge failed");
  }

  std::unique_ptr<sdk::bridge::IBridge> inner_;
};

// Lets a failed comparison print the call, for example On(GameInit, 0, 0, ""). The bool shows as 0
// or 1.
inline std::ostream& operator<<(std::ostream& os, const RecordingBridge::Call& c) {
  return os << c.op << "(" << c.key << ", " << c.intValue << ", " << c.boolValue << ", \""
            << c.strValue << "\")";
}

// The bridge settings file the tests read, with short values worked out by hand in the tests.
inline const char* kTestBridgeSettings = R"({
  "config": {
    "from_sdk": {"adjust_app_token": "a1", "adjust_event_token": "e1",
                 "adjust_ad_revenue_001": "r1", "adjust_ad_impression": "i1",
                 "adjust_ad_imp20": "i20", "adjust_ad_imp25": "i25", "adjust_ad_imp30": "i30"},
    "analy_sdk_url": "https://an.test",
    "privacy_url": "http://pub.test/p.html",
    "mail": "m@pub.test",
    "trems_url": "http://pub.test/t.html",
    "refund_url": "https://pub.test/r",
    "h5_url": "https://pay.test/#/",
    "h5_source_url": "https://pay.test",
    "h5_tss_url": "https://api.test",
    "bugly_id": "0123456789",
    "http_host": "ads.test",
    "nat_3_reward": "r3",
    "nat_2_full": "f2",
    "nat_1_open": "o1"
  },
  "header": {"google_aid": "G", "uuid": "U", "idfv": "V", "package_name": "com.other"},
  "placeholders": {"email": "e@x.test", "host": "h.test", "app_name": "Holder"},
  "default_bridge": {"privacy_url": "https://doc.test/p", "trems_url": "https://doc.test/t",
                     "h5_tss_url": "https://api-test.test"},
  "facade": {"shopping_app_package": "com.shop"}
})";

// Every SDK static reset before and after, an engine stepped at 1/8 s, a captured log, a
// recording URL opener, a manual clock, and the resources read from a folder of the test's own
// holding kTestBridgeSettings.
class SdkFixture : public ::testing::Test {
 protected:
  // The old root is saved in the initializer list, before the body points the resources at the
  // test's folder.
  SdkFixture() : oldRoot_(engine::Resources::Root()) {
    // Clears what an earlier test left in the SDK's statics before anything new is installed.
    sdk::Sdk::ResetForTest();
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    // The plain pointer is taken before ownership moves away; it is the test's only way to look at
    // the recorded links. The clock below is handled the same way.
    urls = opener.get();
    engine::UrlOpener::SetCurrent(std::move(opener));
    auto clock = std::make_unique<engine::ManualClock>(
        engine::Clock::TimePoint(std::chrono::milliseconds(1700000000123)));
    clock_ = clock.get();
    engine::Clock::SetCurrent(std::move(clock));
    // The file is in place before the root is switched, so the first bridge made can already read
    // it.
    WriteSettings(kTestBridgeSettings);
    engine::Resources::SetRoot(assets.path());
  }
  // Runs while the members are still alive, so the SDK is reset before the engine and the log
  // capture go, and the root is restored before the folder is destroyed.
  ~SdkFixture() override {
    sdk::Sdk::ResetForTest();
    engine::Resources::SetRoot(oldRoot_);
    engine::UrlOpener::SetCurrent(nullptr);
    engine::Clock::SetCurrent(nullptr);
  }

  // Replaces the settings file. A test that wants other settings calls this before the bridge is
  // made.
  void WriteSettings(const std::string& json) { assets.Write("Sdk/FixedBridge.json", json); }

  // Installs a recorder over a fresh fixed bridge as the manager's bridge.
  RecordingBridge& InstallRecorder() {
    auto r = std::make_unique<RecordingBridge>(sdk::bridge::FixedAndroidProxy::Create());
    // Moving the unique_ptr does not move the object, so the reference stays good for as long as
    // the manager keeps this bridge. After a reset, install a new recorder and use its reference.
    RecordingBridge& ref = *r;
    sdk::bridge::Mgr::SetBridgeForTest(std::move(r));
    return ref;
  }

  // Copies the texts without their levels, mainly for failure messages.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& e : log.entries()) out.push_back(e.text);
    return out;
  }

  // Declared first, because log below binds to its sink, and so destroyed after the other members
  // here, whose late messages it can still take.
  engine::ScopedLogCapture logCapture;
  engine::CapturingLogSink& log = logCapture.sink();
  engine::testing_support::TempFolder assets;
  engine::Engine engine;
  // Needs the engine declared above it. Each step advances 0.125 s.
  engine::HeadlessDriver driver{engine, 0.125};
  // Not owned, like clock_: both objects were handed over with SetCurrent.
  engine::RecordingUrlOpener* urls = nullptr;
  engine::ManualClock* clock_ = nullptr;

 private:
  std::filesystem::path oldRoot_;
};
