/*
 * Changes the player's loot amounts and tells listeners about it. Each change finds the record
 * through GetLoot, computes in 64 bits, clamps the result to what a record can hold and raises
 * OnLootUpdated with the signed difference. Ruby changes also send the new total to the shell,
 * except when the total was set through SetGems.
 */
#include "progression/PlayerLootManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/tables/LootConfigs.h"
#include "progression/LootProfiles.h"
#include "shell/account/WebPayManager.h"

namespace {
constexpr int64_t kMaxAmount = std::numeric_limits<int32_t>::max();

int32_t Clamped(int64_t amount) {
  return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, kMaxAmount));
}
}  // namespace

PlayerLootManager::PlayerLootManager(LootProfiles& loots, LootConfigs& configs,
                                     const std::function<void(LootEvents&)>& hearGrants)
    : _loots(loots), _configs(&configs) {
  if (hearGrants) hearGrants(_events);
  const struct {
    const char* id;
    int amount;
  } grants[] = {
      {LootConfigs::LOOT_RUBY, 100}, {LootConfigs::LOOT_COIN, 0}, {LootConfigs::LOOT_KEY, 12}};
  // Tests for a record, not an amount, so a player who has spent everything isn't granted it
  // again. The coin grant of 0 raises no event, but the GetLoot call inside Add still leaves a
  // record.
  for (const auto& g : grants)
    if (!_loots.Loots.Contains(g.id)) Add(g.id, g.amount, CurrencyReason::newAccount);
}

LootData& PlayerLootManager::GetLoot(std::string_view lootId) {
  if (const auto it = _cache.find(lootId); it != _cache.end()) return it->second;
  const LootConfigs* configs = _configs.get();
  const LootConfig* config = configs ? configs->GetConfig(lootId) : nullptr;
  LootProfile& record = _loots.Loots[lootId];
  if (record.LootId.empty()) record.LootId = std::string(lootId);
  return _cache.emplace(std::string(lootId), LootData(config, record)).first->second;
}

// Reads the saved list directly, so asking about an unknown id makes no record.
bool PlayerLootManager::CanAfford(std::string_view lootId, int amount) const {
  const LootProfile* record = _loots.Loots.Find(lootId);
  return (record ? record->Amount : 0) >= amount;
}

void PlayerLootManager::Add(std::string_view lootId, int amount, CurrencyReason reason) {
  LootData& data = GetLoot(lootId);
  LootProfile& record = data.Profile();
  // With a capacity of 12 and 10 held, adding 5 finds room for 2, and the event reports 2. An
  // amount already above the capacity gives negative room and stays as it is.
  const int64_t room = int64_t{data.AmountMax()} - record.Amount;
  const int64_t added = std::min<int64_t>(amount, room);
  if (added <= 0) return;
  record.Amount = Clamped(record.Amount + added);
  if (lootId == LootConfigs::LOOT_RUBY) PushRubies(record);
  _events.OnLootUpdated(record, static_cast<int>(added), reason);
}

void PlayerLootManager::Add(const LootProfile& profile, CurrencyReason reason) {
  Add(profile.LootId, profile.Amount, reason);
}

void PlayerLootManager::Add(const LootProfiles& profiles, CurrencyReason reason) {
  for (const auto& [id, profile] : profiles.Loots) Add(profile, reason);
}

bool PlayerLootManager::TryExpense(std::string_view lootId, int amount, CurrencyReason reason) {
  // A negative price would be a gift in disguise.
  if (amount < 0 || !CanAfford(lootId, amount)) return false;
  Expense(lootId, amount, reason);
  return true;
}

void PlayerLootManager::Expense(std::string_view lootId, int amount, CurrencyReason reason) {
  LootProfile& record = GetLoot(lootId).Profile();
  // TryExpense, the one caller, has checked the amount, so the clamp takes nothing off here and
  // -amount is the true change.
  record.Amount = Clamped(int64_t{record.Amount} - amount);
  if (lootId == LootConfigs::LOOT_RUBY) PushRubies(record);
  _events.OnLootUpdated(record, -amount, reason);
}

void PlayerLootManager::SetGems(int num) {
  LootProfile& record = GetLoot(LootConfigs::LOOT_RUBY).Profile();
  const int32_t total = Clamped(num);
  if (total == record.Amount) return;
  // Taken before the record is overwritten: going from 250 to 180 reports -70.
  const int64_t delta = int64_t{total} - record.Amount;
  record.Amount = total;
  _events.OnLootUpdated(record, static_cast<int>(std::clamp(delta, -kMaxAmount, kMaxAmount)),
                        CurrencyReason::unknown);
}

void PlayerLootManager::ChangeGems(int num) {
  LootProfile& record = GetLoot(LootConfigs::LOOT_RUBY).Profile();
  const int32_t before = record.Amount;
  record.Amount = Clamped(int64_t{before} + num);
  // Measured after the clamp, so the event tells the real change: 30 held and num -50 end at 0 and
  // report -30. A change of 0 is still reported and pushed.
  const int64_t delta = int64_t{record.Amount} - before;
  _events.OnLootUpdated(record, static_cast<int>(std::clamp(delta, -kMaxAmount, kMaxAmount)),
                        CurrencyReason::unknown);
  PushRubies(record);
}

void PlayerLootManager::PushRubies(const LootProfile& rubies) const {
  WebPayManager::Instance().SaveGemNum(rubies.Amount);
}
