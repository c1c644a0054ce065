/*
 * Works out a museum card's level, payments and sleep state from a saved record that holds a kill
 * count and two dates. OnMonsterKilled raises the count; the first kill goes through
 * ResetWakeUpTime and a later level-up through UpdateTimer, and both paths rebuild the timers from
 * the dates. The awake timer is itself the awake state, so it must be in place before
 * UpdatePaymentTimer runs. OnTimerFinished then either lets the card fall asleep or starts the
 * next payment cycle.
 */
#include "progression/MuseumData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "foundation/tables/MuseumConfig.h"
#include "foundation/utils/DateTime.h"
#include "foundation/utils/Utils.h"
#include "progression/GameEvents.h"
#include "progression/MuseumEvents.h"
#include "progression/MuseumProfiles.h"
#include "progression/TimeManager.h"
#include "progression/Timer.h"

MuseumData::MuseumData(const MuseumConfig& config, MuseumMonsterProfile& profile,
                       MuseumEvents& events, TimeManager& timeManager)
    : Config(config), Events(events), _profile(profile), _timeManager(&timeManager) {
  // No awake timer exists yet, so a card whose awake time ran out while the game was closed comes
  // up asleep without a notification.
  UpdateTimer();
  timeManager.Events().TimerFinishedEvent.Add(this, &MuseumData::OnTimerFinished);
}

MuseumData::~MuseumData() {
  if (TimeManager* timeManager = _timeManager.get()) {
    timeManager->Events().TimerFinishedEvent.Remove(this, &MuseumData::OnTimerFinished);
    if (_awakeTimer) timeManager->Unregister(*_awakeTimer);
    if (_paymentTimer) timeManager->Unregister(*_paymentTimer);
  }
}

int MuseumData::Level() const { return Config.GetLevel(_profile.MonsterCollectedCount); }

int MuseumData::CurrentMonsterKilledCount() const {
  return Config.GetCurrentMonsterKilled(_profile.MonsterCollectedCount);
}

float MuseumData::MonsterKilledObjective01() const {
  const int needed = Config.GetKillAmountNeeded(Level());
  // A step that needs no kills reads as complete, which also keeps zero out of the division.
  if (needed <= 0) return 1.0f;
  return engine::Mathf::Clamp01(static_cast<float>(CurrentMonsterKilledCount()) /
                                static_cast<float>(needed));
}

bool MuseumData::IsUnlocked() const { return _profile.MonsterCollectedCount > 0; }

bool MuseumData::HasReachLevelMax() const { return Level() == MuseumConfig::MaxLevel; }

int MuseumData::GetPaymentAmout() const { return Config.GetPaymentAmount(Level()); }

int MuseumData::GetAmountPerMinuteMax() const {
  if (!IsUnlocked() || Config.PaymentDelaySec <= 0) return 0;
  // The rate stays fractional until after the multiplication: a 40-second delay and a payment of 5
  // give 1.5 * 5 = 7.5, so 7, while rounding the rate first would give 5.
  const float perMinute = 60.0f / static_cast<float>(Config.PaymentDelaySec);
  return engine::Mathf::FloorToInt(perMinute * static_cast<float>(GetPaymentAmout()));
}

int MuseumData::GetAmountPerMinute() const { return IsSleeping() ? 0 : GetAmountPerMinuteMax(); }

float MuseumData::GetPaymentProgress01() const {
  if (!_paymentTimer || Config.PaymentDelaySec <= 0) return 0.0f;
  return 1.0f - _paymentTimer->GetRemainingTimeSec() / static_cast<float>(Config.PaymentDelaySec);
}

std::string MuseumData::GetTimeBeforeSleep() const {
  // This test also guards the dereference below, since sleeping means that _awakeTimer is null.
  if (IsSleeping()) return {};
  return Utils::Time::SecondToLongString(engine::Mathf::Round(_awakeTimer->GetRemainingTimeSec()));
}

void MuseumData::Register(GameEvents& gameEvents) {
  gameEvents.MonsterKilledEvent.Add(this, &MuseumData::OnMonsterKilled);
}

void MuseumData::Unregister(GameEvents& gameEvents) {
  gameEvents.MonsterKilledEvent.Remove(this, &MuseumData::OnMonsterKilled);
}

void MuseumData::OnMonsterKilled(const std::string& monsterId,
                                 const std::string& /*killedWithWeaponId*/) {
  if (monsterId != Config.Id || HasReachLevelMax()) return;
  // Level and lock state both derive from the count, so they are read before it rises.
  const int levelBefore = Level();
  const bool wasLocked = !IsUnlocked();
  ++_profile.MonsterCollectedCount;
  if (wasLocked) {
    // The count must already be above zero here, because UpdateTimer returns at once for a locked
    // card.
    ResetWakeUpTime();
    Events.OnMonsterUnlocked(this);
  }
  Events.OnMonsterKillChanged(this);
  // Reaching level 1 is the unlock's business: no level-up, no new timers.
  if (Level() > levelBefore && Level() > 1) {
    Events.OnMonsterLevelUp(this);
    // The wake-up date is kept, so a longer awake time counts from the same moment. If it grows
    // from 30 to 40 minutes, a card woken 35 minutes ago and already asleep is awake again for 5.
    UpdateTimer();
  }
}

void MuseumData::WakeUp() {
  if (!IsSleeping()) {
    engine::Log::Warning("You can't wake up a monster that's not sleeping");
    return;
  }
  ResetWakeUpTime();
  Events.OnMonsterAwaken(this);
}

void MuseumData::ResetWakeUpTime() {
  const DateTime now = DateTime::UtcNow();
  _profile.LastWakeUpTime.Time = now;
  // Moving the tick date too makes the payment cycle start from zero instead of counting the time
  // asleep.
  _profile.LastTickTime.Time = now;
  UpdateTimer();
}

void MuseumData::Watch(const std::shared_ptr<Timer>& timer) {
  if (TimeManager* timeManager = _timeManager.get()) timeManager->Register(timer);
}

void MuseumData::Drop(std::shared_ptr<Timer>& timer) {
  if (!timer) return;
  // Unregister takes the timer by reference, so it has to run before the pointer is released.
  if (TimeManager* timeManager = _timeManager.get()) timeManager->Unregister(*timer);
  timer.reset();
}

bool MuseumData::EndAwakeTimer() {
  const bool had = _awakeTimer != nullptr;
  Drop(_awakeTimer);
  return had;
}

void MuseumData::EndPaymentTimer() { Drop(_paymentTimer); }

void MuseumData::UpdateTimer() {
  if (!IsUnlocked()) return;
  // The answer is taken while the old timer is dropped; afterwards a card that was awake until now
  // looks the same as one long asleep.
  const bool wasAwake = EndAwakeTimer();
  EndPaymentTimer();
  const double awakeSec = 60.0 * Config.GetMaxAwakeTimeMin(Level());
  const DateTime wokeUp = _profile.LastWakeUpTime.Time;
  if (wokeUp.AddSeconds(awakeSec) > DateTime::UtcNow()) {
    _awakeTimer = Timer::Create(wokeUp, static_cast<float>(awakeSec));
    Watch(_awakeTimer);
    UpdatePaymentTimer();
  } else if (wasAwake) {
    Events.OnMonsterFallAsleep(this);
  }
}

void MuseumData::UpdatePaymentTimer() {
  if (!IsUnlocked() || IsSleeping()) return;
  const double period = Config.PaymentDelaySec;
  const DateTime now = DateTime::UtcNow();
  // A last tick in the future (the clock was turned back) starts a whole cycle now, rather
  // than one that waits for the clock to come back.
  const double elapsed = std::max(0.0, now.SecondsSince(_profile.LastTickTime.Time));
  // With a period of 60 and a last tick 150 seconds ago, back is 30: the new timer has 30 seconds
  // left, and the two full cycles gone by pay nothing here.
  const double back = period > 0 && elapsed >= period ? std::fmod(elapsed, period) : elapsed;
  _paymentTimer = Timer::Create(now.AddSeconds(-back), static_cast<float>(period));
  Watch(_paymentTimer);
  _profile.LastTickTime.Time = now;
}

void MuseumData::OnTimerFinished(Timer& timer) {
  // The event reports other owners' timers as well, so the card picks out its own by address.
  if (_awakeTimer && &timer == _awakeTimer.get()) {
    EndAwakeTimer();
    // The payment timer is left to run out.
    Events.OnMonsterFallAsleep(this);
  } else if (_paymentTimer && &timer == _paymentTimer.get()) {
    _profile.LastTickTime.Time = DateTime::UtcNow();
    // Dropping the timer may destroy the object the parameter refers to, so nothing after this may
    // use it. The next cycle starts only if the card is still awake.
    EndPaymentTimer();
    Pay(GetPaymentAmout());
    UpdatePaymentTimer();
  }
}

void MuseumData::OnPaymentReady() {
  Pay(GetPaymentAmout());
  UpdatePaymentTimer();
}

void MuseumData::OnAppPause() {
  if (!IsUnlocked() || IsSleeping() || _isPaused) return;
  _isPaused = true;
  _profile.LastTickTime.Time = DateTime::UtcNow();
}

bool MuseumData::OnAppResume() {
  if (!IsUnlocked() || IsSleeping() || !_isPaused) return false;
  _isPaused = false;
  return true;
}
