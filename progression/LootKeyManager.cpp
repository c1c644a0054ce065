/*
 * Turns elapsed time into chest keys and keeps at most one timer while the stock is below the soft
 * cap. Key changes go through the loot manager, whose notification comes back to OnLootUpdated and
 * from there to UpdateTimer, which drops, keeps or creates the timer. Adding keys can therefore
 * re-enter this class before the call returns, so the saved start and the timer pointer must be in
 * order before keys are added.
 */
#include "progression/LootKeyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/utils/Utils.h"
#include "progression/KeyProfile.h"
#include "progression/PlayerLootManager.h"
#include "progression/TimeManager.h"
#include "progression/Timer.h"

LootKeyManager::LootKeyManager(KeyProfile& keyProfile, PlayerLootManager& lootManager,
                               TimeManager& timeManager)
    : _keyProfile(keyProfile), _lootManager(lootManager), _timeManager(&timeManager) {
  UpdateTimer();
  _lootManager.Events().LootUpdatedEvent.Add(this, &LootKeyManager::OnLootUpdated);
  timeManager.Events().TimerFinishedEvent.Add(this, &LootKeyManager::OnTimerFinished);
}

// The time manager may already be gone, hence the check; the loot manager is a plain reference and
// must outlive this object.
LootKeyManager::~LootKeyManager() {
  _lootManager.Events().LootUpdatedEvent.Remove(this, &LootKeyManager::OnLootUpdated);
  if (TimeManager* timeManager = _timeManager.get()) {
    timeManager->Events().TimerFinishedEvent.Remove(this, &LootKeyManager::OnTimerFinished);
    if (_keyGenerationTimer) timeManager->Unregister(*_keyGenerationTimer);
  }
}

int LootKeyManager::GetCurrentAmount() const {
  return _lootManager.GetLoot(LootConfigs::LOOT_KEY).Amount();
}

int LootKeyManager::GetMaxCapacityHard() const {
  return _lootManager.GetLoot(LootConfigs::LOOT_KEY).AmountMax();
}

bool LootKeyManager::IsFull() const { return GetCurrentAmount() > kMaxCapacitySoft - 1; }

int LootKeyManager::GetMissingAmount() const {
  return std::max(0, kMaxCapacitySoft - GetCurrentAmount());
}

bool LootKeyManager::CanExpense() const { return GetCurrentAmount() >= 1; }

bool LootKeyManager::ExpenseKey() {
  return _lootManager.TryExpense(LootConfigs::LOOT_KEY, 1, CurrencyReason::play);
}

void LootKeyManager::RefillKeys() { AddGeneratedKey(GetMissingAmount()); }

void LootKeyManager::AddGeneratedKey(int amount) {
  // The catch-up can pass a negative amount after the clock was turned back; this test keeps it
  // from taking keys away.
  if (amount > 0) _lootManager.Add(LootConfigs::LOOT_KEY, amount, CurrencyReason::keyGeneration);
}

std::string LootKeyManager::GetRemainingTimeBeforeNextKey() const {
  if (!_keyGenerationTimer || _keyGenerationTimer->IsFinished()) return {};
  const float seconds = std::nearbyint(_keyGenerationTimer->GetRemainingTimeSec());
  return "+1 in " + Utils::Time::SecondToLongString(seconds);
}

void LootKeyManager::OnAppPause() {
  if (_isPaused) {
    engine::Log::Warning("Game is already paused!?");
    return;
  }
  _isPaused = true;
}

void LootKeyManager::OnAppResume() {
  if (!_isPaused) return;
  _isPaused = false;
  UpdateTimer();
}

void LootKeyManager::DropTimer() {
  if (!_keyGenerationTimer) return;
  // Unregistering needs the timer itself, so it comes before the reset.
  if (TimeManager* timeManager = _timeManager.get()) timeManager->Unregister(*_keyGenerationTimer);
  _keyGenerationTimer.reset();
}

void LootKeyManager::UpdateTimer() {
  const int keys = GetCurrentAmount();
  if (keys >= kMaxCapacitySoft) {
    DropTimer();
    return;
  }
  // A running timer already covers the current hour; its finish adds the key.
  if (_keyGenerationTimer) return;
  DateTime& start = _keyProfile.NextKeyStartDate.Time;
  // Counting hours from the smallest date would fill the stock at once, so nothing is added and no
  // timer starts.
  if (start.Ticks() == DateTime::MinValue().Ticks()) {
    engine::Log::Warning("_keyProfile.NextKeyStartDate is set to min value.. issue here!");
    return;
  }
  // Whole hours since the saved start; negative when the clock was turned back before it.
  const auto elapsed = static_cast<float>(DateTime::UtcNow().SecondsSince(start));
  // For example, 9000 seconds give 2 periods: two keys if there is room, and the start moves on
  // 7200 seconds, leaving 1800 on the new timer. With a start 1800 seconds in the future, floor
  // gives -1 where a plain cast would give 0: no key is added, and the start moves back an hour,
  // to 1800 seconds ago.
  const auto periods = static_cast<int>(std::floor(elapsed / KeyGenerationTimerSec));
  AddGeneratedKey(std::min(periods, std::max(0, kMaxCapacitySoft - keys)));
  // The keys just added came back through the key notification, which may have started the
  // next hour already.
  if (_keyGenerationTimer || GetCurrentAmount() > kMaxCapacitySoft - 1) return;
  // The next hour keeps the part of an hour already gone.
  start = start.AddSeconds(static_cast<double>(periods) * KeyGenerationTimerSec);
  _keyGenerationTimer = Timer::Create(start, KeyGenerationTimerSec);
  if (TimeManager* timeManager = _timeManager.get()) timeManager->Register(_keyGenerationTimer);
}

// Going from 12 keys to 11 finds no timer and saves the present moment as the start. Going from 11
// to 10 finds one running and leaves the start alone, so spending more keys does not restart the
// hour.
void LootKeyManager::OnLootUpdated(const LootProfile& loot, int /*delta*/,
                                   CurrencyReason /*reason*/) {
  if (loot.LootId != LootConfigs::LOOT_KEY) return;
  // Spending from a full stock starts a fresh hour at this moment.
  if (GetCurrentAmount() <= kMaxCapacitySoft - 1 && !_keyGenerationTimer)
    _keyProfile.NextKeyStartDate.Time = DateTime::UtcNow();
  UpdateTimer();
}

void LootKeyManager::OnTimerFinished(Timer& timer) {
  // The event reports other timers as well, so the address tells whether this one is ours.
  if (&timer != _keyGenerationTimer.get()) return;
  // TimeManager unregisters it after this report.
  _keyGenerationTimer.reset();
  // The timer and the date are cleared before the key is added. If the stock is still below 12,
  // the key's notification then finds no timer and starts a fresh hour; at 12 the smallest date
  // stays saved.
  _keyProfile.NextKeyStartDate.Time = DateTime::MinValue();
  AddGeneratedKey(1);
  UpdateTimer();
}
