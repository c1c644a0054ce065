/*
 * Runs the Android bridge without a device, on a fake host that records outgoing calls, returns
 * prepared answers and plays incoming ones. Outgoing calls use the native names read from the
 * activity's JSON text. Incoming ones arrive at the callback object handed over on creation and
 * are passed to the bridge's registered callbacks. The current host is shared by the process, so
 * it is installed before a bridge is created and removed after each fixture test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/sdk/SdkTest.h"
#include "shell/sdk/bridge/android/AndroidBridge.h"
#include "shell/sdk/bridge/android/AndroidCall.h"
#include "shell/sdk/bridge/android/AndroidClass.h"
#include "shell/sdk/bridge/android/DesktopNativeHost.h"
#include "shell/sdk/bridge/android/FakeNativeHost.h"
#include "shell/sdk/bridge/ios/IosClass.h"
#include "tests/shell/sdk/SdkFixture.h"

namespace {

using sdk::AnyValue;
using sdk::bridge::SdkAction;
using namespace sdk::bridge::android;

// Native method names differ from the generic ones, so a mix-up shows.
const char* kActivity = R"({
  "bridge": {"clazz": "x.Bridge", "instance": "INSTANCE", "on": "nOn", "do": "nDo", "is": "nIs",
             "jump": "nJump", "set": "nSet", "getInt": "nGetInt", "getString": "nGetString",
             "getLong": "nGetLong", "getFloat": "nGetFloat", "getDouble": "nGetDouble",
             "getObject": "nGetObject"},
  "ILane": {"clazz": "x.ILane", "on": "lOn", "do": "lDo", "is": "lIs", "jump": "lJump",
            "set": "lSet", "getInt": "lGetInt", "getString": "lGetString", "getLong": "lGetLong",
            "getFloat": "lGetFloat", "getDouble": "lGetDouble", "getObject": "lGetObject"}
})";

class AndroidBridgeTest : public SdkFixture {
 protected:
  // Installs a complete host before the test body runs, since creating a bridge needs both the
  // name description and the static instance object.
  AndroidBridgeTest() {
    auto h = std::make_unique<FakeNativeHost>();
    // Ownership moves to NativeHost in the next step, so the plain pointer has to be taken first.
    host = h.get();
    NativeHost::SetCurrent(std::move(h));
    host->SetActivityText(kActivity);
    host->SetStatic("x.Bridge", "INSTANCE", AnyValue{FakeNativeHost::MakeObject("bridgeObject")});
  }
  // Destroys the fake, after which host dangles. This runs before the base fixture's destructor.
  ~AndroidBridgeTest() override { NativeHost::SetCurrent(nullptr); }

  FakeNativeHost* host = nullptr;
};

// Creation already makes one outgoing call, nSet, which carries the callback object as its last
// argument. That is why the outgoing calls further down start at index 1.
TEST_F(AndroidBridgeTest, CreationTakesTheBridgeObjectAndHandsOverTheCallbackObject) {
  auto bridge = AndroidBridge::Create();
  EXPECT_EQ(host->implementedInterface(), "x.ILane");
  ASSERT_NE(AndroidCall::Get(), nullptr);
  EXPECT_EQ(host->implementation(), AndroidCall::Get());
  ASSERT_EQ(host->calls().size(), 1u);
  const FakeNativeHost::CallRecord& set = host->calls()[0];
  EXPECT_EQ(set.target, "bridgeObject");
  EXPECT_EQ(set.method, "nSet");
  ASSERT_EQ(set.args.size(), 5u);
  EXPECT_EQ(set.args[0], AnyValue{std::string("game")});
  EXPECT_EQ(set.args[1], AnyValue{int32_t{0}});
  EXPECT_EQ(set.args[2], AnyValue{false});
  EXPECT_EQ(set.args[3], AnyValue{std::string()});
  // The object is compared by its log text, the other arguments by value.
  EXPECT_EQ(sdk::SdkLog::Text(set.args[4]), "AndroidCall");

  // Outgoing calls use the configured native names, arguments in the bridge's order.
  host->Answer("nGetInt", int32_t{7});
  host->Answer("nJump", true);
  // A text where a flag is expected: Is has to throw instead of quietly answering false.
  host->Answer("nIs", std::string("not a flag"));
  EXPECT_EQ(bridge->GetInt("k", 2, "s"), 7);
  EXPECT_TRUE(bridge->Jump("privacyCenter", "u", 3));
  EXPECT_THROW(bridge->Is("k", 0, ""), std::runtime_error);
  // One call from creation plus three made here; the one that threw was still recorded.
  ASSERT_EQ(host->calls().size(), 4u);
  EXPECT_EQ(host->calls()[1].method, "nGetInt");
  EXPECT_EQ(host->calls()[1].args,
            (std::vector<AnyValue>{std::string("k"), int32_t{2}, std::string("s")}));
  // Jump passes key, text, number, whereas GetInt passes key, number, text.
  EXPECT_EQ(host->calls()[2].args,
            (std::vector<AnyValue>{std::string("privacyCenter"), std::string("u"), int32_t{3}}));
  EXPECT_EQ(bridge->className(), "AndroidBridge");
}

// An empty optional means that a callback has no answer and the next one is asked; the first value
// ends the search. If none answers, the caller gets the zero value of the method's type. Native
// names match without regard to case, as "LIS" and "ljump" show.
TEST_F(AndroidBridgeTest, IncomingAnswersComeFromTheFirstCallbackThatAnswers) {
  sdk::SdkTest::NeedLog = true;
  auto bridge = AndroidBridge::Create();
  // Drops the lines written during creation, so the comparison below sees incoming calls only.
  log.Clear();
  const std::vector<AnyValue> args = {std::string("networkOk"), int32_t{0}, std::string()};
  EXPECT_EQ(host->Incoming("LIS", args), AnyValue{false});  // no callback: false
  // Registered first and without an answer, so the true below must come from the second callback.
  bridge->addAction(SdkAction::IsAction(
      [](const std::string&, int, const std::string&) { return std::optional<bool>(); }));
  bridge->addAction(SdkAction::IsAction([](const std::string& key, int, const std::string&) {
    return std::optional(key == "networkOk");
  }));
  EXPECT_EQ(host->Incoming("lIs", args), AnyValue{true});
  // One line for each call with its final result, although the second call asked two callbacks.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"Skelvan:Called[Is]:networkOk--networkOk,0,=>False",
                                      "Skelvan:Called[Is]:networkOk--networkOk,0,=>True"}));

  std::vector<std::string> jumps;
  // This callback does its work but returns no answer, so the call is answered false even though
  // the jump was heard.
  bridge->addAction(
      SdkAction::JumpAction([&](const std::string& key, const std::string& text, int i) {
        jumps.push_back(key + "|" + text + "|" + std::to_string(i));
        return std::optional<bool>();
      }));
  EXPECT_EQ(host->Incoming("ljump", {std::string("k"), std::string("t"), int32_t{5}}),
            AnyValue{false});
  EXPECT_EQ(jumps, std::vector<std::string>{"k|t|5"});

  // The callback yields a float and the host receives a double; 1.5 is exact in both, so the
  // comparison is too.
  bridge->addAction(SdkAction::GetDoubleAction(
      [](const std::string&, int, const std::string&) { return std::optional(1.5f); }));
  EXPECT_EQ(host->Incoming("lGetDouble", args), AnyValue{1.5});
  EXPECT_EQ(host->Incoming("lGetLong", args), AnyValue{int64_t{0}});
  EXPECT_EQ(host->Incoming("lGetString", args), AnyValue{std::string()});
  // An empty optional means the name was not handled at all, unlike an empty AnyValue, which is
  // the answer of a method without a result.
  EXPECT_EQ(host->Incoming("toString", args), std::nullopt);  // the runtime's own
}

// On and Set have no answer that could end the search, so both callbacks hear a call, in the order
// they were added. The log still gets one line for each call.
TEST_F(AndroidBridgeTest, NotifyingCallsReachEveryCallbackInOrder) {
  sdk::SdkTest::NeedLog = true;
  auto bridge = AndroidBridge::Create();
  std::vector<std::string> heard;
  for (const char* id : {"1", "2"}) {
    bridge->addAction(
        SdkAction::OnAction([&heard, id](const std::string& key, int i, const std::string& s) {
          // The id is captured by value because the loop variable changes; heard is shared by
          // reference. For callback 1 the first call gives "1" + "k" + "1" + "t".
          heard.push_back(std::string(id) + key + std::to_string(i) + s);
        }));
    bridge->addAction(SdkAction::SetAction([&heard, id](const std::string& key, int i, bool b,
                                                        const std::string& s, const AnyValue& v) {
      heard.push_back(std::string(id) + key + std::to_string(i) + (b ? "T" : "F") + s +
                      sdk::SdkLog::Text(v));
    }));
  }
  log.Clear();
  EXPECT_EQ(host->Incoming("lOn", {std::string("k"), int32_t{1}, std::string("t")}), AnyValue{});
  EXPECT_EQ(
      host->Incoming("lSet", {std::string("s"), int32_t{2}, true, std::string("u"), int64_t{9}}),
      AnyValue{});
  EXPECT_EQ(heard, (std::vector<std::string>{"1k1t", "2k1t", "1s2Tu9", "2s2Tu9"}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Skelvan:Called[on]:k--k,1,t",
                                               "Skelvan:Called[set]:s--s,2,True,u,9"}));
}

// Arguments are checked before any callback runs. A call that does not fit logs an error with the
// position, counted from 0, and is answered with an empty value instead of an exception.
TEST_F(AndroidBridgeTest, ArgumentsThatDoNotReadAnswerEmpty) {
  sdk::SdkTest::NeedLog = true;
  auto bridge = AndroidBridge::Create();
  bool called = false;
  // Would answer true if asked, so a false answer together with the unset flag proves it was not
  // reached.
  bridge->addAction(SdkAction::IsAction([&](const std::string&, int, const std::string&) {
    called = true;
    return std::optional(true);
  }));
  log.Clear();
  EXPECT_EQ(host->Incoming("lIs", {std::string("k"), std::string("x"), std::string()}),
            AnyValue{false});
  EXPECT_EQ(host->Incoming("lDo", {std::string("k"), int32_t{1}, int32_t{1}}), AnyValue{});
  // The argument at position 1 is absent here, which is reported in the same words as one of the
  // wrong type.
  EXPECT_EQ(host->Incoming("lGetObject", {std::string("k")}), AnyValue{int32_t{0}});
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          "Skelvan:AndroidCall.Is(k,x,) parameter is invalid :argument 1 is not an integer",
          "Skelvan:AndroidCall.Do(k,1,1) parameter is invalid :argument 2 is not a flag",
          "Skelvan:AndroidCall.GetObject(k) parameter is invalid :argument 1 is not an integer"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);

  log.Clear();
  // An empty or null key is answered quietly, without a log line or a callback. GetObject then
  // gives a float zero, while arguments that do not read gave an integer zero above.
  EXPECT_EQ(host->Incoming("lIs", {std::string(), int32_t{0}, std::string()}), AnyValue{false});
  EXPECT_EQ(host->Incoming("lGetObject", {AnyValue{}, int32_t{0}}), AnyValue{0.0f});
  EXPECT_TRUE(log.entries().empty());
  EXPECT_FALSE(called);
}

TEST_F(AndroidBridgeTest, TheNameTableAndItsLog) {
  // Before build: a forced warning with nothing after the prefix.
  AndroidClass::Log();
  EXPECT_EQ(Lines(), std::vector<std::string>{"Skelvan:clazz: "});

  struct Case {
    std::optional<std::string> activity;
    std::string error;
  };
  // Each description gets one step further than the one before: no JSON, JSON without a bridge,
  // then a bridge whose first absent name is "on".
  for (const Case& c : {
           Case{std::nullopt, "no JSON object"},
           Case{R"({"ILane": {}})", "no 'bridge' object"},
           Case{R"({"bridge": {"clazz": "a", "instance": "b"}})", "'bridge.on' is not a text"},
       }) {
    host->SetActivityText(c.activity);
    try {
      AndroidClass::build();
      ADD_FAILURE() << "built";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Failed to read the activity's bridge description: " + c.error);
    }
  }
  // Clears the name table, so the next lines show what a failed build alone leaves behind: the log
  // says "null", where before any build nothing followed the prefix.
  sdk::Sdk::ResetForTest();
  host->SetActivityText(std::nullopt);
  log.Clear();
  EXPECT_THROW(AndroidClass::build(), std::runtime_error);
  AndroidClass::Log();
  EXPECT_EQ(Lines(), std::vector<std::string>{"Skelvan:clazz: null"});

  host->SetActivityText(kActivity);
  // Building again after a failure has to work once the description is readable.
  AndroidClass::build();
  EXPECT_EQ(AndroidClass::Bridge().clazz, "x.Bridge");
  // The same method has a different native name in each table, so reading the wrong table would
  // show.
  EXPECT_EQ(AndroidClass::Bridge()[Method::GetObject], "nGetObject");
  EXPECT_EQ(AndroidClass::ILane()[Method::Do], "lDo");
  log.Clear();
  AndroidClass::Log();  // not forced: nothing while logging is off
  EXPECT_TRUE(log.entries().empty());
  sdk::SdkTest::NeedLog = true;
  AndroidClass::Log();
  ASSERT_EQ(log.entries().size(), 1u);
  // Only the beginning is compared. It starts with "ILane" although the description lists "bridge"
  // first, so the source order is not kept.
  EXPECT_EQ(log.entries()[0].text.rfind("Skelvan:clazz: {\"ILane\":{\"clazz\":\"x.ILane\"", 0), 0u)
      << log.entries()[0].text;
}

// With no host set, Current falls back to the desktop one. There Android creation throws, while
// the iOS counterpart signals the same state with a null result.
TEST(NativeBridgeOnTheDesktop, IsNotAvailable) {
  engine::ScopedLogCapture capture;
  sdk::Sdk::ResetForTest();
  NativeHost::SetCurrent(nullptr);
  // A pointer dynamic_cast gives null on another type, so this checks which host is in place.
  EXPECT_NE(dynamic_cast<DesktopNativeHost*>(&NativeHost::Current()), nullptr);
  EXPECT_THROW(AndroidBridge::Create(), std::runtime_error);
  EXPECT_THROW(NativeHost::Current().Call(AnyValue{}, "m", {}), std::runtime_error);
  EXPECT_EQ(sdk::bridge::ios::IosClass::Create(), nullptr);
  // Resets again, as at the start, so the failed creation leaves no state for later tests.
  sdk::Sdk::ResetForTest();
}

}  // namespace
