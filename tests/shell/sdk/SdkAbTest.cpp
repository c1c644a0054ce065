/*
 * SdkAb::OnAction takes reports from whatever thread the bridge uses and passes them through
 * MainThreadQueue, so listeners and cached state change at the next frame on the main thread. The
 * tests send reports, step the driver, and compare who was heard. Value getters are checked
 * separately, as they ask the bridge directly and need no frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "shell/sdk/SdkAb.h"
#include "shell/sdk/bridge/FixedAndroidProxy.h"
#include "shell/sdk/utils/MainThreadQueue.h"
#include "tests/shell/sdk/SdkFixture.h"

namespace {

using sdk::SdkAb;
using sdk::bridge::FixedAndroidProxy;

class SdkAbTest : public SdkFixture {
 protected:
  // The listener appends to the fixture's vectors without a lock, which works because listeners
  // run inside driver.Step() on the test's own thread.
  SdkAb::Listener Record(const std::string& name) {
    return SdkAb::Listener([this, name] {
      heard.push_back(name);
      threads.push_back(std::this_thread::get_id());
    });
  }
  void ReportFromAnotherThread(const std::string& key) {
    // Joined at once, so reports sent one after another are queued in that order.
    std::thread([key] { SdkAb::OnAction(key, 0, ""); }).join();
  }

  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;
};

TEST_F(SdkAbTest, InitRegistersOneCallbackAndReadsAllowGameFun) {
  RecordingBridge& bridge = InstallRecorder();
  EXPECT_FALSE(SdkAb::AllowGameFun());  // nothing read before Init
  SdkAb::Init();
  SdkAb::Init();
  EXPECT_EQ(bridge.onActionRegistrations, 1);
  EXPECT_TRUE(SdkAb::AllowGameFun());
  EXPECT_TRUE(SdkAb::IsRateOpen());
  // IsRateOpen asks the bridge when called, so its request is the last one recorded.
  EXPECT_EQ(bridge.calls.back(),
            (RecordingBridge::Call{"Is", "ab_booleanValue", 0, false, "fun_rate_switch"}));
}

TEST_F(SdkAbTest, ReportsRunTheListenersOnTheMainThreadAtTheNextFrame) {
  FixedAndroidProxy::SetTestJson({{"game_gold_switch", 0}});
  RecordingBridge& bridge = InstallRecorder();
  bridge.isAnswers["ab_hasInitNtpTime"] = false;
  sdk::utils::MainThreadQueue::Current();
  SdkAb::Init();
  EXPECT_FALSE(SdkAb::AllowGameFun());
  EXPECT_FALSE(SdkAb::HadInitNtpTime());

  const SdkAb::Listener a = Record("ab1");
  SdkAb::AddAbListener(a);
  SdkAb::AddAbListener(Record("ab2"));
  SdkAb::AddAbListener(a);
  SdkAb::AddNtpListener(Record("ntp"));
  // Changing the bridge's data isn't enough: AllowGameFun keeps the value read by Init until a
  // success report has been handled in a frame.
  FixedAndroidProxy::SetTestJson({{"game_gold_switch", 1}});

  // The odd capitals are deliberate test input: report keys are matched without regard to case.
  ReportFromAnotherThread("AB_onSUCCESS");
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(SdkAb::AllowGameFun());
  driver.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"ab1", "ab2", "ab1"}));
  EXPECT_TRUE(SdkAb::AllowGameFun());
  EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));

  heard.clear();
  // Listener a was added twice and one removal takes out only its first entry: ab1, ab2, ab1
  // becomes ab2, ab1.
  SdkAb::RemoveAbListener(a);
  // Neither the failure report nor the ad report reaches a listener; only the two after them do.
  ReportFromAnotherThread("ab_onFailed");
  ReportFromAnotherThread("ad_onAdShow");
  ReportFromAnotherThread("ab_onSuccess");
  ReportFromAnotherThread("ab_oncurrentservertime");
  driver.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"ab2", "ab1", "ntp"}));
  EXPECT_TRUE(SdkAb::HadInitNtpTime());
}

TEST_F(SdkAbTest, AThrowingListenerStopsTheRestOfThatReport) {
  InstallRecorder();
  sdk::utils::MainThreadQueue::Current();
  SdkAb::AddNtpListener(SdkAb::Listener([] { throw std::runtime_error("listener failed"); }));
  SdkAb::AddNtpListener(Record("second"));
  SdkAb::OnAction("ab_onCurrentServerTime", 0, "");
  driver.Step();
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(log.Contains("Failed to run a queued action: listener failed"));
  // The time report still counts as received although its first listener threw.
  EXPECT_TRUE(SdkAb::HadInitNtpTime());
}

TEST_F(SdkAbTest, ValuesFallBackToTheirDefaults) {
  FixedAndroidProxy::SetTestJson({{"minus", -1}, {"s", "v"}, {"f", 0.25}, {"i", 3}});
  EXPECT_EQ(SdkAb::GetAbIntValue("x", 5), 5);
  // A stored -1 can't be told from the bridge's answer for a missing key, so the caller's default
  // wins.
  EXPECT_EQ(SdkAb::GetAbIntValue("minus", 5), 5);
  EXPECT_EQ(SdkAb::GetAbIntValue("i", 5), 3);
  EXPECT_EQ(SdkAb::GetAbStringValue("x", "d"), "d");
  EXPECT_EQ(SdkAb::GetAbStringValue("s", "d"), "v");
  EXPECT_EQ(SdkAb::GetAbFloatValue("x", 2.5f), 2.5f);
  EXPECT_EQ(SdkAb::GetAbFloatValue("f", 2.5f), 0.25f);
  EXPECT_FALSE(SdkAb::GetAbBooleanValue("s"));
  EXPECT_TRUE(SdkAb::HadInitNtpTime());  // the fixed bridge says so without a report
  EXPECT_EQ(SdkAb::GetCurrentNtpTime(), 1700000000123);
}

}  // namespace
