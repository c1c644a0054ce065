#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

struct MuseumConfig;
struct MuseumMonsterProfile;
class MuseumEvents;
class GameEvents;
class TimeManager;
class Timer;

// One museum card over its saved record. Counted kills unlock it (awake at once) and raise its
// level up to 5; an unlocked card stays awake for minutes that grow with its level and, while
// awake, runs a payment cycle. Both periods are real-time timers rebuilt from the saved dates
// (LastWakeUpTime, LastTickTime), so they run on while the game is closed.
class MuseumData final {
 public:
  // Rebuilds the timers from the record, then hears the time manager's finished timers.
  MuseumData(const MuseumConfig& config, MuseumMonsterProfile& profile, MuseumEvents& events,
             TimeManager& timeManager);
  ~MuseumData();
  MuseumData(const MuseumData&) = delete;
  MuseumData& operator=(const MuseumData&) = delete;

  const MuseumConfig& Config;
  MuseumEvents& Events;
  MuseumMonsterProfile& Profile() const { return _profile; }

  int Level() const;
  // Kills beyond the current level's threshold.
  int CurrentMonsterKilledCount() const;
  // Those kills over the kills the next step needs, 0..1.
  float MonsterKilledObjective01() const;
  bool IsUnlocked() const;
  bool IsSleeping() const { return !_awakeTimer; }
  bool IsReadyToWakeUp() const { return IsUnlocked() && IsSleeping(); }
  bool HasReachLevelMax() const;

  // Coins per payment at the current level.
  int GetPaymentAmout() const;
  // Payments a minute times the payment, rounded down; 0 while locked.
  int GetAmountPerMinuteMax() const;
  // GetAmountPerMinuteMax while awake, else 0.
  int GetAmountPerMinute() const;
  // The share of the running payment cycle gone by; 0 without one.
  float GetPaymentProgress01() const;
  // The awake time left as a duration text ("4m 00s"); empty while asleep.
  std::string GetTimeBeforeSleep() const;

  // Counting this card's kills while a battle started with a key runs.
  void Register(GameEvents& gameEvents);
  void Unregister(GameEvents& gameEvents);
  // A kill of this card's monster counts until level 5: the first one unlocks and wakes the
  // card, a new level above 1 restarts its timers.
  void OnMonsterKilled(const std::string& monsterId, const std::string& killedWithWeaponId);

  // Wakes a sleeping card; an awake one keeps its running period (with a warning).
  void WakeUp();
  // Both saved dates to now, then the timers anew.
  void ResetWakeUpTime();
  // Ends both timers and starts them again from the saved dates; a card whose awake time has
  // run out is asleep, with the fall-asleep notification only when it was awake until now.
  void UpdateTimer();
  // A new cycle dated back so that it keeps its phase from LastTickTime, which becomes now.
  void UpdatePaymentTimer();
  void OnTimerFinished(Timer& timer);
  void OnPaymentReady();
  // Whether there was an awake timer.
  bool EndAwakeTimer();
  void EndPaymentTimer();

  // The pause stamps LastTickTime once per pause of an awake card.
  void OnAppPause();
  bool OnAppResume();

  const Timer* AwakeTimer() const { return _awakeTimer.get(); }
  const Timer* PaymentTimer() const { return _paymentTimer.get(); }

 private:
  // The payment is worked out and dropped: the museum's coins only size rewards.
  void Pay(int /*coinsAmount*/) {}
  void Watch(const std::shared_ptr<Timer>& timer);
  void Drop(std::shared_ptr<Timer>& timer);

  MuseumMonsterProfile& _profile;
  engine::Ref<TimeManager> _timeManager;
  std::shared_ptr<Timer> _awakeTimer;
  std::shared_ptr<Timer> _paymentTimer;
  bool _isPaused = false;
};
