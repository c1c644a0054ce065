#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "progression/CurrencyReason.h"
#include "progression/LootData.h"
#include "progression/LootEvents.h"

struct LootProfiles;
class LootConfigs;

// The player's coins, rubies, lives, keys and items: add, spend, afford, read. Every ruby change
// the game makes is pushed to the shell's wallet (WebPayManager::SaveGemNum) as the new total;
// setting the rubies from the server (SetGems) is not pushed back.
class PlayerLootManager final {
 public:
  // Grants a new profile's starting loot, each only when the profile has no record of it:
  // 100 rubies, a zero coin record, 12 keys (reason newAccount). Nothing in the game listens
  // that early; hearGrants, when given, is handed Events before the grants.
  PlayerLootManager(LootProfiles& loots, LootConfigs& configs,
                    const std::function<void(LootEvents&)>& hearGrants = {});

  LootEvents& Events() { return _events; }

  // The cached view; the first request for an id makes its zero record when there is none.
  LootData& GetLoot(std::string_view lootId);
  // At least amount held (nothing held counts as 0).
  bool CanAfford(std::string_view lootId, int amount) const;

  // Adds up to the room left under the kind's capacity; nothing (no notification, no push) when
  // that leaves 0 or less.
  void Add(std::string_view lootId, int amount, CurrencyReason reason);
  void Add(const LootProfile& profile, CurrencyReason reason);
  void Add(const LootProfiles& profiles, CurrencyReason reason);
  // Spends when affordable and returns true; a negative amount is refused (false, nothing
  // raised); 0 always succeeds.
  bool TryExpense(std::string_view lootId, int amount, CurrencyReason reason);

  // The shell's set of the rubies to the server's total (clamped to 0..2^31-1); not pushed.
  void SetGems(int num);
  // The shell's top-up: adds num rubies without the capacity cut (never below 0, never past
  // 2^31-1), reports the change and pushes the new total.
  void ChangeGems(int num);

 private:
  // Lowers the amount, never below 0, and reports minus amount.
  void Expense(std::string_view lootId, int amount, CurrencyReason reason);
  void PushRubies(const LootProfile& rubies) const;

  LootProfiles& _loots;
  engine::Ref<LootConfigs> _configs;
  // Views by id; a node map, so handed-out views stay where they are.
  std::map<std::string, LootData, std::less<>> _cache;
  LootEvents _events;
};
