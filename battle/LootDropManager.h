#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Character;
class CharacterEvents;
class GameEvents;
class GameState;
class LootDrop;
class MonsterConfigs;
class Reward;
class RewardFactory;
class RewardSpawner;
class WeaponData;

// Turns hits into things on the board: the coins a hit monster pays fly to the coin counter,
// cards pop out and collect themselves, potions and other loot lie until the weapon shape picks
// them up. What is collected is redeemed into the battle record. A component of the battle
// controller's object, for the battle.
class LootDropManager final : public engine::Component {
 public:
  static constexpr const char* CoinsTargetTag = "LootCoinsTarget";
  static constexpr const char* RubiesTargetTag = "LootRubiesTarget";
  static constexpr int DefaultSpriteMax = 5;
  static constexpr int ChestSpriteMax = 12;
  static constexpr float BoardRadius = 3.5f;
  static constexpr float CardCollectDelay = 0.25f;
  static constexpr float LootCollectDelay = 2.0f;
  static constexpr float DropInterval = 0.02f;

  // Adds the coin fly-out, keeps the references and hears the figures' damage.
  LootDropManager& Init(RewardFactory* rewardFactory, const MonsterConfigs* configs,
                        CharacterEvents& characterEvents, GameEvents& gameEvents,
                        GameState& gameState);

  void OnDamaged(Character* attacker, Character* defender, WeaponData* weapon, int damage);
  void HandleReward(const std::string& rewardId, engine::Vec3 spawningPos);
  // A list drops each member; a failed odds roll drops nothing. The reward is redeemed once,
  // by the first of its objects collected.
  void DropReward(std::unique_ptr<Reward> reward, int maxDropSprite, engine::Vec3 spawningPos);
  // reward: what the drop stands for (its card flag), or null for plain coins.
  void DropLoot(const Reward* reward, const std::string& lootId, int lootAmount, int lootSpriteMax,
                engine::Vec3 spawningPos, std::function<void()> onCollect,
                engine::Vec3 collectingTarget);
  static engine::Vec2 ClampPositionToCircle(engine::Vec2 center, float radius,
                                            engine::Vec2 position);
  // The template path of a drop: "Loot/<lootId>", or a card's "Loot/lootRewardHero",
  // "Loot/lootRewardWeapon<range>", "Loot/lootReward".
  static std::string DropTemplatePath(const Reward* reward, const std::string& lootId);

  void UnregisterLoot(LootDrop* loot);
  bool IsThereCardsOnGround() const;
  bool CollectAll();
  const std::vector<engine::Ref<LootDrop>>& LootDrops() const { return _lootDrops; }
  RewardSpawner* Spawner() const { return _rewardSpawner.get(); }

  void OnDestroy() override;

 private:
  void OnAnimationStarted(LootDrop* loot, engine::Object* lootShadow);
  void PlaceDrop(engine::Object& pivot, engine::Object& object, LootDrop& drop, float delay,
                 engine::Vec3 spawningPos, float dx, float ry, float landingY, bool isCard,
                 float autoCollectDelay);

  RewardFactory* _rewardFactory = nullptr;
  const MonsterConfigs* _monsterConfigs = nullptr;
  ::CharacterEvents* _characterEvents = nullptr;
  GameEvents* _gameEvents = nullptr;
  engine::Ref<GameState> _gameState;
  engine::Ref<RewardSpawner> _rewardSpawner;
  std::vector<engine::Ref<LootDrop>> _lootDrops;
  // Every drop made, lying or not, so none hears the hub after the battle.
  std::vector<engine::Ref<LootDrop>> _allDrops;
};
