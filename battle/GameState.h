#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "progression/CurrencyReason.h"

class Character;
class Hero;
class LevelData;
class LevelEvents;
class Player;
class Reward;
class RewardHero;
class RewardLife;
class RewardLoot;
class RewardWeapon;
struct LootProfile;

// The record of one battle, a component on the battle controller's object: whether the battle
// has started or ended, the hero and the level, whether the end chest was unlocked with a chest
// key, the round counters, the loot gathered from drops and the cards picked up. It redeems the
// rewards the hero picks up on the board into the player's profile and re-announces the
// player's loot changes to the battle screen. The home page may unlock the chest before the
// battle starts; StartGame gives the record its hero and level.
class GameState final : public engine::Component {
 public:
  GameState();
  ~GameState() override;

  // Sets both; returns the record itself.
  GameState& Init(Hero* hero, LevelData* level);

  Character* CurrentHero() const;
  LevelData* Level() const { return _level; }
  // The level's own hub and world; null and empty before the record has a level.
  ::LevelEvents* LevelEvents() const;
  std::string WorldId() const;

  // A chest key was spent when the battle was chosen: the end chest is the open chest and the
  // museum counts the battle's kills.
  bool ChestUnlocked() const { return _isChestUnlocked; }
  bool HasUsedChestKey() const { return _isChestUnlocked; }
  void UnlockChest() { _isChestUnlocked = true; }

  // The level's waves and flags; without a level, none of them (0, false, "").
  int GetWaveMaxCount() const;
  int GetWaveIndex() const;
  int GetWaveRemainingCount() const;
  bool IsLevelCompleted() const;
  bool IsObjectiveWaveBased() const;
  bool IsObjectiveMissionBased() const;
  std::string GetMissionDescription() const;

  // A reward picked up on the board. The record keeps it for the rest of the battle, so the
  // cards it collects stay readable: a card is collected first, a list then redeems its members
  // in order (collecting theirs), loot goes in with the reason inGameDrop, life heals the
  // current hero, weapon and hero cards go to their managers. Null and other kinds only log.
  void Redeem(std::unique_ptr<Reward> reward);
  void RedeemLoot(const RewardLoot& lootReward, CurrencyReason reason);
  void RedeemLoot(std::string_view lootId, int lootAmount, CurrencyReason reason);
  void RedeemLife(const RewardLife& reward);
  // Notes whether the cards unlocked the weapon; an id the weapon manager lacks changes nothing.
  void RedeemWeapon(RewardWeapon& reward);
  // Notes whether the hero had no card yet.
  void RedeemHero(RewardHero& reward);

  // The player's current amount of that loot; 0 without a player.
  int GetLootAmount(std::string_view lootId) const;
  // Amounts gained from drops in this battle (reason inGameDrop), by loot id in the order the
  // ids were first gathered.
  using LootAmounts = std::vector<std::pair<std::string, int>>;
  const LootAmounts& GetLootGathered() const { return _lootGathered; }
  // The amount gathered of that loot; 0 when none.
  int GetLootGathered(std::string_view lootId) const;
  // The card rewards picked up, in pick-up order; the record owns them.
  const std::vector<Reward*>& GetCardCollected() const { return _cardCollected; }

  // A change of the player's loot: (loot id, its new amount, the change).
  engine::Event<const std::string&, int, int> LootUpdatedEvent;

  bool HasGameStarted = false;
  bool HasGameEnded = false;
  int TotalRoundCount = 0;        // rounds of the battle
  int WaveRoundCount = 0;         // rounds of the current wave
  int LastMonsterSpawnRound = 0;  // WaveRoundCount at the last spawn

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RedeemOne(Reward& reward);
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void StopHearingLoot();

  LootAmounts _lootGathered;
  std::vector<Reward*> _cardCollected;
  // Every reward handed in this battle; _cardCollected points into them.
  std::vector<std::unique_ptr<Reward>> _redeemed;
  engine::Ref<Hero> _hero;
  LevelData* _level = nullptr;
  bool _isChestUnlocked = false;
  // The player whose loot the record hears, while it does.
  engine::Ref<::Player> _lootPlayer;
};
