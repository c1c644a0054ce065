/*
 * Static calls land on one process-wide IBridge kept in the slot that Chosen returns. GetBridge
 * fills the slot when it is empty and the forwarding methods go through it, so whichever call
 * comes first, even IsEmptyPackage, triggers the choice. Arguments and answers pass through
 * unchanged; what is added here is the log line. In the methods that return an answer, that line
 * needs the answer, so a call that throws leaves no line behind.
 */
#include "shell/sdk/bridge/Mgr.h"

#include <exception>

#include "shell/sdk/SdkConst.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/bridge/EmptyProxy.h"
#include "shell/sdk/bridge/FixedAndroidProxy.h"

namespace sdk::bridge {
namespace {
// The slot is a function-local static, built at first use, so it does not depend on the
// initialization order of other globals. It is returned by reference because GetBridge and
// SetBridgeForTest both assign to it.
std::unique_ptr<IBridge>& Chosen() {
  static std::unique_ptr<IBridge> bridge;
  return bridge;
}
}  // namespace

IBridge& Mgr::GetBridge() {
  std::unique_ptr<IBridge>& bridge = Chosen();
  if (bridge) return *bridge;
  try {
    // If Create throws, the assignment never happens and the slot stays null, which leads to the
    // fallback below. Exceptions not derived from std::exception are not caught and reach the
    // caller.
    bridge = FixedAndroidProxy::Create();
  } catch (const std::exception& e) {
    // The empty bridge serves instead; say why, or a broken settings file goes unnoticed.
    engine::Log::Warning(std::string("Failed to create the fixed bridge: ") + e.what());
  }
  // This also covers a Create that returns null without throwing. The empty proxy then occupies
  // the slot, so the fixed bridge is not tried again until the slot is cleared.
  if (!bridge) bridge = EmptyProxy::Create();
  return *bridge;
}

// Tests the actual type of the bridge in use. The pointer form of dynamic_cast yields null on a
// mismatch instead of throwing. Asking may itself create the bridge.
bool Mgr::IsEmptyPackage() { return dynamic_cast<EmptyProxy*>(&GetBridge()) != nullptr; }

void Mgr::On(const std::string& key, int intValue, const std::string& strValue) {
  SdkLog::Log("[On]--", key, "--", intValue, "--", strValue);
  GetBridge().On(key, intValue, strValue);
}

void Mgr::Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue) {
  SdkLog::Log("[Do]--", key, "--", intValue, "--", boolValue, "--", strValue);
  GetBridge().Do(key, intValue, boolValue, strValue);
}

bool Mgr::Is(const std::string& key, int intValue, const std::string& strValue) {
  const bool answer = GetBridge().Is(key, intValue, strValue);
  SdkLog::Log("[Is]--", key, "--", intValue, "--", strValue, "=>", answer);
  return answer;
}

// The text comes before the number here, the reverse of the other calls, and the log line keeps
// that order.
bool Mgr::Jump(const std::string& key, const std::string& strValue, int intValue) {
  const bool answer = GetBridge().Jump(key, strValue, intValue);
  SdkLog::Log("[Jump]--", key, "--", strValue, "--", intValue, "=>", answer);
  return answer;
}

void Mgr::Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
              const AnyValue& anyObject) {
  // The iPhone log writer prints through this key: a message about it would log again.
  if (key != SdkConst::PRINT_LOG) {
    SdkLog::Log("[Set]--", key, "--", intValue, "--", boolValue, "--", strValue, "--", anyObject);
  }
  // Stays outside the condition: a PRINT_LOG request skips the log line but must still reach the
  // bridge.
  GetBridge().Set(key, intValue, boolValue, strValue, anyObject);
}

int32_t Mgr::GetInt(const std::string& key, int intValue, const std::string& strValue) {
  const int32_t answer = GetBridge().GetInt(key, intValue, strValue);
  SdkLog::Log("[GetInt]--", key, "--", intValue, "--", strValue, "=>", answer);
  return answer;
}

std::string Mgr::GetString(const std::string& key, int intValue, const std::string& strValue) {
  std::string answer = GetBridge().GetString(key, intValue, strValue);
  SdkLog::Log("[GetString]--", key, "--", intValue, "--", strValue, "=>", answer);
  return answer;
}

int64_t Mgr::GetLong(const std::string& key, int intValue, const std::string& strValue) {
  const int64_t answer = GetBridge().GetLong(key, intValue, strValue);
  SdkLog::Log("[GetLong]--", key, "--", intValue, "--", strValue, "=>", answer);
  return answer;
}

float Mgr::GetFloat(const std::string& key, int intValue, const std::string& strValue) {
  const float answer = GetBridge().GetFloat(key, intValue, strValue);
  SdkLog::Log("[GetFloat]--", key, "--", intValue, "--", strValue, "=>", answer);
  return answer;
}

double Mgr::GetDouble(const std::string& key, int intValue, const std::string& strValue) {
  const double answer = GetBridge().GetDouble(key, intValue, strValue);
  SdkLog::Log("[GetDouble]--", key, "--", intValue, "--", strValue, "=>", answer);
  return answer;
}

AnyValue Mgr::GetObject(const std::string& key, int intValue, const std::string& strValue) {
  AnyValue answer = GetBridge().GetObject(key, intValue, strValue);
  // The none value is written as the word "null", so it shows up in the log as a missing object.
  if (std::holds_alternative<std::monostate>(answer)) {
    SdkLog::Log("[GetObject]--", key, "--", intValue, "--", strValue, "=>", "null");
  } else {
    SdkLog::Log("[GetObject]--", key, "--", intValue, "--", strValue, "=>", answer);
  }
  return answer;
}

void Mgr::IOS_SetIsHideIdfaReward(std::function<bool()> cb) {
  GetBridge().IOS_SetIsHideIdfaReward(std::move(cb));
}
void Mgr::IOS_SetIdfaRewardCallback(std::function<void(int)> cb) {
  GetBridge().IOS_SetIdfaRewardCallback(std::move(cb));
}
void Mgr::IOS_SetIDFACallback(std::function<void()> cb) {
  GetBridge().IOS_SetIDFACallback(std::move(cb));
}
void Mgr::IOS_SetAddTipsCallback(std::function<void(const std::string&)> cb) {
  GetBridge().IOS_SetAddTipsCallback(std::move(cb));
}
void Mgr::IOS_SetAudioAction(std::function<void()> audioPause, std::function<void()> audioResume) {
  GetBridge().IOS_SetAudioAction(std::move(audioPause), std::move(audioResume));
}

// Assigning destroys the bridge held before, so a reference taken earlier from GetBridge must not
// be used afterwards.
void Mgr::SetBridgeForTest(std::unique_ptr<IBridge> bridge) { Chosen() = std::move(bridge); }

}  // namespace sdk::bridge
