/*
 * Carries the shell's SDK requests to the bridge manager and hands its answers back; the class
 * keeps no data of its own. The generic operations forward their arguments as they come, while the
 * named ones choose a key from SdkConst and put a caller's text, if there is one, in the text
 * argument. OnGameInit prepares the test and A/B parts before it announces the start through the
 * same manager. ResetForTest undoes the static state spread over the classes used here.
 */
#include "shell/sdk/Sdk.h"

#include "engine/core/Log.h"
#include "shell/sdk/SdkAb.h"
#include "shell/sdk/SdkConst.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/SdkTest.h"
#include "shell/sdk/ShellLogSwitch.h"
#include "shell/sdk/bridge/BridgeSettings.h"
#include "shell/sdk/bridge/DefaultProxy.h"
#include "shell/sdk/bridge/EmptyProxy.h"
#include "shell/sdk/bridge/FixedAndroidProxy.h"
#include "shell/sdk/bridge/android/AndroidCall.h"
#include "shell/sdk/bridge/android/AndroidClass.h"

namespace sdk {

using bridge::Mgr;

void Sdk::OnGameInit() {
  // The engine keeps no stack traces with its log lines, so there is no trace mode to switch off
  // on a phone.
  bridge::IBridge& b = Mgr::GetBridge();
  // The bridge is fetched above, so it is chosen before the test and A/B setup runs. The GAME_INIT
  // call stays last, so the bridge hears of the start only after both are done.
  SdkTest::Init();
  SdkAb::Init();
  // If className() answers "Abc", the line reads "Abc--Version:SDK_18.1.0".
  const std::string text = b.className() + "--Version:" + Version;
  // The casts also match classes derived from these two. On pointers a mismatch gives null and
  // does not throw, so any other bridge simply falls to the SdkLog branch.
  if (dynamic_cast<bridge::DefaultProxy*>(&b) || dynamic_cast<bridge::EmptyProxy*>(&b)) {
    engine::Log::Warning(text);
  } else {
    SdkLog::Log(text);
  }
  bridge::android::AndroidClass::Log();
  Mgr::On(SdkConst::GAME_INIT, 0, "");
}

void Sdk::On(const std::string& key, int intValue, const std::string& strValue) {
  Mgr::On(key, intValue, strValue);
}
void Sdk::Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue) {
  Mgr::Do(key, intValue, boolValue, strValue);
}
bool Sdk::Is(const std::string& key, int intValue, const std::string& strValue) {
  return Mgr::Is(key, intValue, strValue);
}
// The text comes before the number here, unlike in the other generic operations. Swapped arguments
// do not compile, since a text does not convert to int.
bool Sdk::Jump(const std::string& key, const std::string& strValue, int intValue) {
  return Mgr::Jump(key, strValue, intValue);
}
void Sdk::Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
              const AnyValue& anyObject) {
  Mgr::Set(key, intValue, boolValue, strValue, anyObject);
}
int32_t Sdk::GetInt(const std::string& key, int intValue, const std::string& strValue) {
  return Mgr::GetInt(key, intValue, strValue);
}
std::string Sdk::GetString(const std::string& key, int intValue, const std::string& strValue) {
  return Mgr::GetString(key, intValue, strValue);
}
int64_t Sdk::GetLong(const std::string& key, int intValue, const std::string& strValue) {
  return Mgr::GetLong(key, intValue, strValue);
}
float Sdk::GetFloat(const std::string& key, int intValue, const std::string& strValue) {
  return Mgr::GetFloat(key, intValue, strValue);
}
double Sdk::GetDouble(const std::string& key, int intValue, const std::string& strValue) {
  return Mgr::GetDouble(key, intValue, strValue);
}
// The answer may hold any alternative of AnyValue, including none, so a caller has to check which
// one it got: std::get with the wrong type throws std::bad_variant_access.
AnyValue Sdk::GetObject(const std::string& key, int intValue, const std::string& strValue) {
  return Mgr::GetObject(key, intValue, strValue);
}

bool Sdk::IsEmptyPackage() { return Mgr::IsEmptyPackage(); }

void Sdk::IOS_SetIdfaRewardCallback(std::function<void(int)> cb) {
  Mgr::IOS_SetIdfaRewardCallback(std::move(cb));
}
void Sdk::IOS_SetIsHideIdfaReward(std::function<bool()> cb) {
  Mgr::IOS_SetIsHideIdfaReward(std::move(cb));
}
void Sdk::IOS_SetIDFACallback(std::function<void()> cb) { Mgr::IOS_SetIDFACallback(std::move(cb)); }
void Sdk::IOS_SetAddTipsCallback(std::function<void(const std::string&)> cb) {
  Mgr::IOS_SetAddTipsCallback(std::move(cb));
}
// Both callbacks have the same type, so the compiler does not notice a swap: pause goes first,
// resume second.
void Sdk::IOS_SetAudioAction(std::function<void()> audioPause, std::function<void()> audioResume) {
  Mgr::IOS_SetAudioAction(std::move(audioPause), std::move(audioResume));
}

void Sdk::Log(const std::string& message) { SdkLog::Log(message); }

void Sdk::OnGameEnter() { Mgr::On(SdkConst::GAME_ENTER, 0, ""); }
int32_t Sdk::GetNotchScreen() { return Mgr::GetInt(SdkConst::NOTCH_SCREEN, 0, ""); }
std::string Sdk::GetBuglyId() { return Mgr::GetString(SdkConst::BUGLY_ID, 0, ""); }
bool Sdk::IsUpdateUser() { return Mgr::Is(SdkConst::UPDATE_USER, 0, ""); }
bool Sdk::IsSdkReady() { return Mgr::Is(SdkConst::SDK_READY, 0, ""); }
bool Sdk::IsInstalled(const std::string& packageName) {
  return Mgr::Is(SdkConst::IS_INSTALLED, 0, packageName);
}
// The package name is taken from the bridge settings on each call and nothing is cached here; the
// question itself is the ordinary IS_INSTALLED one.
bool Sdk::HasAmazon() {
  return IsInstalled(bridge::BridgeSettings::LoadOrBlank().shoppingAppPackage);
}
bool Sdk::LaunchApp(const std::string& packageName) {
  return Mgr::Jump(SdkConst::LAUNCH_APP, packageName, 0);
}
// The manager's bool answer is dropped here, as in the other void jumps below. A caller that must
// know the result can use Jump with the same key.
void Sdk::Jump2Feedback(const std::string& eMai) { Mgr::Jump(SdkConst::FEEDBACK, eMai, 0); }
void Sdk::Jump2SendEmail(const std::string& eMai) { Mgr::Jump(SdkConst::SEND_EMAIL, eMai, 0); }
bool Sdk::Jump2PrivacyCenter(const std::string& url) {
  return Mgr::Jump(SdkConst::PRIVACY_CENTER, url, 0);
}
void Sdk::Jump2TermsUse(const std::string& url) { Mgr::Jump(SdkConst::TERMS_USE, url, 0); }
void Sdk::Jump2GpMark() { Mgr::Jump(SdkConst::MARKET, "", 0); }
void Sdk::Jump2Amazon() { Mgr::Jump(SdkConst::AMAZON, "", 0); }
std::string Sdk::GetAppName() { return Mgr::GetString(SdkConst::APP_NAME, 0, ""); }
std::string Sdk::GetEmail() { return Mgr::GetString(SdkConst::EMAIL, 0, ""); }
std::string Sdk::GetSysLanguageCode() { return Mgr::GetString(SdkConst::SYS_LANGUAGE_CODE, 0, ""); }
std::string Sdk::GetSysCountryCode() { return Mgr::GetString(SdkConst::SYS_COUNTRY_CODE, 0, ""); }
std::string Sdk::GetNetCountryCode() {
  return Mgr::GetString(SdkConst::AB_NTP_COUNTRY_CODE, 0, "");
}
// The text travels in strValue. AnyValue{} holds std::monostate, the variant's first alternative,
// so no object goes along.
void Sdk::CopyTextToClipboard(const std::string& text) {
  Mgr::Set(SdkConst::COPY_TEXT_TO_CLIPBOARD, 0, false, text, AnyValue{});
}
std::string Sdk::GetHost() { return Mgr::GetString(SdkConst::HOST, 0, ""); }
// The caller's key is not the bridge key: it goes in the text argument, and the bridge key tells
// the type wanted. GetStringConfig("abc") becomes GetString(CONFIG_STRING_VALUE, 0, "abc"). The
// bool, int and double forms below work alike, each with its own bridge key.
std::string Sdk::GetStringConfig(const std::string& key) {
  return Mgr::GetString(SdkConst::CONFIG_STRING_VALUE, 0, key);
}
bool Sdk::GetBoolConfig(const std::string& key) {
  return Mgr::Is(SdkConst::CONFIG_BOOLEAN_VALUE, 0, key);
}
int32_t Sdk::GetIntConfig(const std::string& key) {
  return Mgr::GetInt(SdkConst::CONFIG_INT_VALUE, 0, key);
}
double Sdk::GetDoubleConfig(const std::string& key) {
  return Mgr::GetDouble(SdkConst::CONFIG_DOUBLE_VALUE, 0, key);
}
std::string Sdk::GetHeader() { return Mgr::GetString(SdkConst::HEADER, 0, ""); }
std::string Sdk::GetGaId() { return Mgr::GetString(SdkConst::GA_ID, 0, ""); }
std::string Sdk::GetProductId() { return Mgr::GetString(SdkConst::PRODUCT_ID, 0, ""); }
int32_t Sdk::GetVersionCode() { return Mgr::GetInt(SdkConst::VERSION_CODE, 0, ""); }
std::string Sdk::GetVersionName() { return Mgr::GetString(SdkConst::VERSION_NAME, 0, ""); }
std::string Sdk::GetPackageName() { return Mgr::GetString(SdkConst::PACKAGE_NAME, 0, ""); }
bool Sdk::IsNetworkOk() { return Mgr::Is(SdkConst::NETWORK_OK, 0, ""); }
std::string Sdk::GetMediaSource() { return Mgr::GetString(SdkConst::MEDIA_SOURCE, 0, ""); }
std::string Sdk::GetMediaSourceAdSet() {
  return Mgr::GetString(SdkConst::MEDIA_SOURCE_AD_SET, 0, "");
}

// A new static state in an SDK class needs its reset added to this list, or it carries over from
// one test to the next.
void Sdk::ResetForTest() {
  Mgr::SetBridgeForTest(nullptr);
  SdkTest::ResetForTest();
  SdkAb::ResetForTest();
  bridge::android::AndroidClass::ResetForTest();
  bridge::android::AndroidCall::ResetForTest();
  bridge::FixedAndroidProxy::ResetForTest();
  bridge::EmptyProxy::ResetForTest();
  bridge::DefaultProxy::ResetForTest();
  // The switch is set to on, not back to its earlier value, so a test that wants logging off must
  // turn it off after the reset.
  ShellLogSwitch::SetIsLog(true);
}

}  // namespace sdk
