#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "progression/CurrencyReason.h"

struct KeyProfile;
struct LootProfile;
class PlayerLootManager;
class TimeManager;
class Timer;

// Chest keys regenerate one per hour up to a soft cap of 12, also while the game is closed. The
// running hour's UTC start is saved (KeyProfile::NextKeyStartDate; the smallest date when no
// hour runs) and its timer is rebuilt from it at every start.
//
// States: full (12 or more keys, no timer); regenerating (fewer, a timer runs from the saved
// start); stalled (fewer, no timer, the smallest date saved), left at the next key change.
class LootKeyManager final {
 public:
  static constexpr float WaitingTimeHour = 1.0f;
  static constexpr float KeyGenerationTimerSec = 3600.0f;
  static constexpr int kMaxCapacitySoft = 12;

  // Catches up the hours since the saved start first, and only then listens to key changes and
  // finished timers, so the catch-up's own key notification does not come back here.
  LootKeyManager(KeyProfile& keyProfile, PlayerLootManager& lootManager, TimeManager& timeManager);
  ~LootKeyManager();
  LootKeyManager(const LootKeyManager&) = delete;
  LootKeyManager& operator=(const LootKeyManager&) = delete;

  int GetCurrentAmount() const;
  int GetMaxCapacitySoft() const { return kMaxCapacitySoft; }
  // The key kind's capacity (999).
  int GetMaxCapacityHard() const;
  // More than 11 keys held.
  bool IsFull() const;
  // 12 minus the keys held, never below 0.
  int GetMissingAmount() const;
  bool CanExpense() const;
  // Spends one key for a battle; whether it was paid.
  bool ExpenseKey();
  // Tops the keys up to 12 as generated keys.
  void RefillKeys();
  // "+1 in <time left>" while an hour runs, else empty.
  std::string GetRemainingTimeBeforeNextKey() const;
  void AddGeneratedKey(int amount);

  void OnAppPause();
  // Brings the timer up to date after a pause.
  void OnAppResume();
  void OnAppQuit() {}

  // The running hour's timer, or null.
  const Timer* KeyGenerationTimer() const { return _keyGenerationTimer.get(); }

 private:
  void UpdateTimer();
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void OnTimerFinished(Timer& timer);
  void DropTimer();

  KeyProfile& _keyProfile;
  PlayerLootManager& _lootManager;
  engine::Ref<TimeManager> _timeManager;
  std::shared_ptr<Timer> _keyGenerationTimer;
  bool _isPaused = false;
};
