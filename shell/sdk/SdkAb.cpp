/*
 * Caches what the bridge reports about A/B switches and network time, and passes the news on to
 * listeners. One lazily built state holds two flags, the registered callback and both listener
 * lists. Init registers OnAction with the manager, and OnAction queues its work on the main
 * thread, where the flags change before the listeners run. The value getters keep nothing and ask
 * the manager at every call.
 */
#include "shell/sdk/SdkAb.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "shell/sdk/SdkConst.h"
#include "shell/sdk/bridge/CallbackList.h"
#include "shell/sdk/bridge/Mgr.h"
#include "shell/sdk/utils/MainThreadQueue.h"

namespace sdk {
namespace {

using bridge::Mgr;

struct State {
  std::atomic<bool> allowGameFun{false};
  std::atomic<bool> hadInitNtpTime{false};
  std::optional<bridge::SdkAction::OnAction> onAction;
  bridge::CallbackList<SdkAb::Listener> abActions;
  bridge::CallbackList<SdkAb::Listener> ntpActions;
};

State& S() {
  static State state;
  return state;
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  const std::string_view bv(b);
  // Unequal lengths settle it early and keep the loop's index in range for both texts.
  if (a.size() != bv.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(bv[i])))
      return false;
  return true;
}

// A throwing listener stops the rest of that report.
void CallAll(const bridge::CallbackList<SdkAb::Listener>& list) {
  for (const SdkAb::Listener& l : list.Snapshot()) l();
}

}  // namespace

void SdkAb::Init() {
  State& s = S();
  if (s.onAction) return;
  s.onAction.emplace(&SdkAb::OnAction);
  Mgr::addAction(*s.onAction);
  // Reading after registering means that a success report arriving in between still queues a fresh
  // read.
  UpdateAllowGameFun();
}

void SdkAb::UpdateAllowGameFun() { S().allowGameFun = Mgr::Is(SdkConst::ALLOW_GAME_FUN, 0, ""); }

void SdkAb::OnAction(const std::string& key, int, const std::string&) {
  // The key is copied into the lambda because the caller's string may be gone when the queue runs
  // it.
  utils::MainThreadQueue::QueueOnMainThread([key] {
    State& s = S();
    if (EqualsIgnoringCase(key, SdkConst::AB_ON_SUCCESS)) {
      UpdateAllowGameFun();
      CallAll(s.abActions);
    } else if (EqualsIgnoringCase(key, SdkConst::AB_ON_CURRENT_SERVER_TIME)) {
      // Set before the listeners run, so one that asks HadInitNtpTime gets true.
      s.hadInitNtpTime = true;
      CallAll(s.ntpActions);
    }
    // "ab_onFailed" and every other key: nothing.
  });
}

std::string SdkAb::GetAbStringValue(const std::string& key, const std::string& defaultValue) {
  std::string v = Mgr::GetString(SdkConst::AB_STRING_VALUE, 0, key);
  return v.empty() ? defaultValue : v;
}

int32_t SdkAb::GetAbIntValue(const std::string& key, int32_t defaultValue) {
  const int32_t v = Mgr::GetInt(SdkConst::AB_INT_VALUE, 0, key);
  // With a default of 5, an answer of -1 returns 5 and an answer of 0 returns 0.
  return v == SdkConst::DEFAULT_INT ? defaultValue : v;
}

float SdkAb::GetAbFloatValue(const std::string& key, float defaultValue) {
  const float v = Mgr::GetFloat(SdkConst::AB_FLOAT_VALUE, 0, key);
  return v == SdkConst::DEFAULT_FLOAT ? defaultValue : v;
}

bool SdkAb::GetAbBooleanValue(const std::string& key) {
  return Mgr::Is(SdkConst::AB_BOOLEAN_VALUE, 0, key);
}

bool SdkAb::IsRateOpen() { return GetAbBooleanValue(FUN_RATE_SWITCH); }
bool SdkAb::AllowGameFun() { return S().allowGameFun; }

bool SdkAb::HadInitNtpTime() {
  // Once a time report has set the flag, the manager is no longer asked; a true answer from the
  // manager is not stored.
  return S().hadInitNtpTime || Mgr::Is(SdkConst::AB_HAS_INIT_NTP_TIME, 0, "");
}

int64_t SdkAb::GetCurrentNtpTime() { return Mgr::GetLong(SdkConst::AB_NTP_TIME, 0, ""); }

void SdkAb::AddAbListener(const Listener& action) { S().abActions.Add(action); }
void SdkAb::RemoveAbListener(const Listener& action) { S().abActions.Remove(action); }
void SdkAb::AddNtpListener(const Listener& action) { S().ntpActions.Add(action); }
void SdkAb::RemoveNtpListener(const Listener& action) { S().ntpActions.Remove(action); }

void SdkAb::ResetForTest() {
  State& s = S();
  s.allowGameFun = false;
  s.hadInitNtpTime = false;
  s.onAction.reset();
  s.abActions.Clear();
  s.ntpActions.Clear();
}

}  // namespace sdk
