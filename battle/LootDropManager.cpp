/*
 * Turns damage to monsters into loot on the board and follows it until it is collected or expires.
 * OnDamaged pays the hit's coins and hands the reward ids of the monster's row to HandleReward,
 * which builds each reward; DropReward unpacks lists, rolls the odds and picks id and target;
 * DropLoot makes the objects and PlaceDrop sets them moving. _lootDrops holds what still lies on
 * the board, while _allDrops keeps each drop made, for the clean-up in OnDestroy. Rewards are paid
 * in callbacks on collection, which hold references and test them because the battle may have
 * ended.
 */
#include "battle/LootDropManager.h"

#include <algorithm>
#include <cmath>

#include "battle/Character.h"
#include "battle/CharacterEvents.h"
#include "battle/GameState.h"
#include "battle/LootDrop.h"
#include "battle/Monster.h"
#include "battle/RewardSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "foundation/App.h"
#include "foundation/GameConfigs.h"
#include "foundation/tables/MonsterConfigs.h"
#include "foundation/tables/RewardType.h"
#include "foundation/tables/WeaponConfigs.h"
#include "foundation/utils/MonoExtensions.h"
#include "progression/GameEvents.h"
#include "progression/LevelData.h"
#include "progression/RewardContext.h"
#include "progression/RewardFactory.h"
#include "progression/RewardList.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "progression/WorldData.h"
#include "progression/WorldProfiles.h"

namespace {

// Destination of cards, potions and other rewards for the hero; LootTarget is for loot that is not
// a card.
constexpr engine::Vec3 HeroTarget{0, 0.5f, 0};
constexpr engine::Vec3 LootTarget{-2, 3, -1};
constexpr const char* ShadowTemplate = "Loot/lootShadow";
constexpr const char* SparkleTemplate = "GameFX/FXCoinsSparkling";
constexpr const char* SparkleCollectTemplate = "GameFX/FXCoinsSparklingCollect";

engine::Vec3 TaggedPosition(const char* tag, engine::Vec3 fallback) {
  engine::Object* target = engine::Object::FindWithTag(tag);
  return target ? target->position() : fallback;
}

std::string RewardTypeName(RewardType type) {
  const auto index = static_cast<size_t>(type);
  // A value outside the name table is written as its number, so the warning can still be logged.
  return index < kRewardTypeNames.size() ? std::string(kRewardTypeNames[index])
                                         : std::to_string(index);
}

// Its size cut to at most limit, its sign kept.
float CutTo(float value, float limit) {
  // A value of -0.7 with a limit of 0.3 gives -0.3; the sign of the limit plays no part.
  return std::copysign(std::min(std::fabs(value), std::fabs(limit)), value);
}

// Round half to even on doubles.
int RoundHalfEven(double value) {
  const double low = std::floor(value);
  const double fraction = value - low;
  if (fraction > 0.5) return static_cast<int>(low) + 1;
  if (fraction < 0.5) return static_cast<int>(low);
  // Only an exact half gets here: 2.5 has the even low 2 and stays 2, while 3.5 has the odd low 3
  // and becomes 4. std::round would make 3 of 2.5.
  return std::fmod(low, 2.0) == 0.0 ? static_cast<int>(low) : static_cast<int>(low) + 1;
}

}  // namespace

// Can be run again: the spawner is reused and the damage handler moves from the former hub to the
// new one.
LootDropManager& LootDropManager::Init(RewardFactory* rewardFactory, const MonsterConfigs* configs,
                                       ::CharacterEvents& characterEvents, GameEvents& gameEvents,
                                       GameState& gameState) {
  if (!_rewardSpawner) _rewardSpawner = gameObject().AddComponent<RewardSpawner>();
  _rewardFactory = rewardFactory;
  _monsterConfigs = configs;
  _gameEvents = &gameEvents;
  _gameState = &gameState;
  // Leaving before joining keeps a single subscription even when the same hub is passed again; a
  // double one would drop everything twice.
  if (_characterEvents) _characterEvents->DamagedEvent.Remove(this, &LootDropManager::OnDamaged);
  _characterEvents = &characterEvents;
  _characterEvents->DamagedEvent.Add(this, &LootDropManager::OnDamaged);
  return *this;
}

void LootDropManager::OnDestroy() {
  // Walks _allDrops because a drop in flight has already left _lootDrops but still holds the event
  // pointer for its pick-up notice.
  for (const engine::Ref<LootDrop>& drop : _allDrops)
    if (LootDrop* d = drop.get()) d->ForgetEvents();
  // The figures' hub belongs to the controller, which goes with this object.
  _characterEvents = nullptr;
}

// Works in the order coins, hit rewards, death rewards, so the blow that kills an ordinary monster
// can yield all three. A monster without a table row yields nothing, not even coins.
void LootDropManager::OnDamaged(Character* /*attacker*/, Character* defender,
                                WeaponData* /*weapon*/, int damage) {
  if (!defender || defender->IsHero()) return;
  const MonsterConfig* row = _monsterConfigs ? _monsterConfigs->GetConfig(defender->Id()) : nullptr;
  if (!row) {
    engine::Log::Warning("Can't spawn any rewards on monster damaged. Config not found for: " +
                         defender->Id());
    return;
  }
  const engine::Vec3 at = defender->GetPosition();
  if (auto* monster = dynamic_cast<Monster*>(defender)) {
    const int coins = monster->ExpenseCoinsOnHit(damage);
    if (coins > 0) {
      // The callback outlives this call, so it captures a reference and pays nothing if the state
      // has gone.
      engine::Ref<GameState> state = _gameState;
      DropLoot(
          nullptr, "lootCoin", coins, DefaultSpriteMax, at,
          [state, coins] {
            if (GameState* s = state.get())
              s->RedeemLoot("lootCoin", coins, CurrencyReason::inGameDrop);
          },
          TaggedPosition(CoinsTargetTag, {}));
    }
  }
  // A chest gives no rewards for being hit, only those for its end.
  if (!defender->IsChest())
    for (const std::string& id : row->RewardIdHit) HandleReward(id, at);
  if (defender->IsDead())
    for (const std::string& id : row->RewardIdDead) HandleReward(id, at);
}

void LootDropManager::HandleReward(const std::string& rewardId, engine::Vec3 spawningPos) {
  if (!_rewardFactory) return;
  RewardContext context;
  if (GameState* state = _gameState.get()) context.worldId = state->WorldId();
  std::unique_ptr<Reward> reward = _rewardFactory->Create(rewardId, &context);
  if (!reward) return;
  int spriteMax = DefaultSpriteMax;
  if (reward->RewardType() == RewardType::loot) {
    auto& loot = static_cast<RewardLoot&>(*reward);
    // A chest's loot is replaced by coins worked out from the world's play price, whatever the
    // table row named.
    if (rewardId.starts_with("rewardChest")) {
      int spawned = 0;
      int price = 0;
      if (GameState* state = _gameState.get(); state && state->Level()) {
        WorldData& world = state->Level()->WorldData();
        spawned = world.Profile().EndGameChestSpawned;
        price = world.GetPlayPrice().Amount;
      }
      // The share starts at 1.1 with no chest spawned and loses 0.1 for each one: 3 spawned at a
      // price of 100 give 0.8 and 80 coins. From 9 on the formula would give 0.2 or less, so the
      // floor of 0.25 holds.
      const double share = std::max(0.25, (11 - spawned) * 0.1);
      const int coins = RoundHalfEven(share * price);
      // Odds and card flag are read from the old reward before the assignment destroys it. From
      // here on loot refers to a destroyed object and must not be used.
      reward = std::make_unique<RewardLoot>(LootProfile::Create("lootCoin", coins),
                                            reward->percentage01, reward->IsCard());
      spriteMax = ChestSpriteMax;
    } else if (loot.LootId() == "lootCoin") {
      // Coins come only from the hit itself.
      return;
    }
  }
  DropReward(std::move(reward), spriteMax, spawningPos);
}

// Takes ownership of the reward. A list is opened recursively with the same limit and position, so
// nested lists work too; its own odds are not rolled, only those of its members.
void LootDropManager::DropReward(std::unique_ptr<Reward> reward, int maxDropSprite,
                                 engine::Vec3 spawningPos) {
  if (!reward) return;
  if (reward->RewardType() == RewardType::list) {
    auto& list = static_cast<RewardList&>(*reward);
    // Moved out so that each call can own its member.
    std::vector<std::unique_ptr<Reward>> members = std::move(list.Rewards);
    for (std::unique_ptr<Reward>& member : members)
      DropReward(std::move(member), maxDropSprite, spawningPos);
    return;
  }
  if (!reward->CheckOdds()) return;
  std::string lootId;
  int amount = 1;
  engine::Vec3 target = HeroTarget;
  switch (reward->RewardType()) {
    case RewardType::life:
      lootId = "lootLife";
      break;
    case RewardType::weapon:
      lootId = "lootWeapon";
      break;
    case RewardType::hero:
      lootId = "lootHero";
      break;
    case RewardType::loot: {
      const auto& loot = static_cast<const RewardLoot&>(*reward);
      lootId = loot.LootId();
      amount = loot.LootAmount();
      // Loot shown as a card keeps HeroTarget. Rubies fly to their tagged object, and to
      // LootTarget when there is none.
      if (!reward->IsCard())
        target = lootId == "lootRuby" ? TaggedPosition(RubiesTargetTag, LootTarget) : LootTarget;
      break;
    }
    default:
      engine::Log::Warning("The game is not supporting this type of reward drop: " +
                           RewardTypeName(reward->RewardType()));
      // The reward is discarded here, before any object has been made for it.
      return;
  }
  // A plain pointer into the reward that the holder below owns; onCollect keeps the holder alive
  // for the whole DropLoot call.
  const Reward* shown = reward.get();
  // Read now because reward is empty after the move into the holder.
  const bool isLife = reward->RewardType() == RewardType::life;
  // Shared by every object of the drop: the first collected redeems, the others only show.
  auto holder = std::make_shared<std::unique_ptr<Reward>>(std::move(reward));
  engine::Ref<GameState> state = _gameState;
  auto onCollect = [holder, state, isLife] {
    GameState* s = state.get();
    if (!s || !*holder) return;
    // Emptying the holder is what makes the later objects return at the test above: three rubies
    // on the board redeem the reward once, at the first arrival. It also comes before the
    // dead-hero test, so a potion that reaches a dead hero is used up.
    std::unique_ptr<Reward> redeemed = std::move(*holder);
    // A potion picked up by a dead hero is lost.
    if (isLife) {
      Character* hero = s->CurrentHero();
      if (hero && hero->IsDead()) return;
    }
    s->Redeem(std::move(redeemed));
  };
  DropLoot(shown, lootId, amount, maxDropSprite, spawningPos, onCollect, target);
}

// Only cards have art by reward type; anything else uses the template named after its loot id.
std::string LootDropManager::DropTemplatePath(const Reward* reward, const std::string& lootId) {
  if (!reward || !reward->IsCard()) return "Loot/" + lootId;
  if (reward->RewardType() == RewardType::hero) return "Loot/lootRewardHero";
  if (reward->RewardType() == RewardType::weapon) {
    const auto& weapon = static_cast<const RewardWeapon&>(*reward);
    // Also the result when there is no App or the weapon id has no row.
    WeaponRangeType range = WeaponRangeType::Short;
    if (App::IsCreated())
      if (const WeaponConfig* row = App::Instance().Configs().Weapons->GetConfig(weapon.WeaponId))
        range = row->RangeType;
    // The added 1 shifts the enum's value to the place of its name in the table, so the two must
    // keep the same order. The name completes a path that LootContent has to register.
    const auto index = static_cast<size_t>(static_cast<int>(range) + 1);
    return "Loot/lootRewardWeapon" + std::string(kWeaponRangeTypeNames[index]);
  }
  return "Loot/lootReward";
}

// Pulls an outside point back along the line to the centre: (6, 8) around (0, 0) with radius 5 has
// distance 10 and becomes (3, 4). A point at the centre returns early, so there is no division by
// zero for a radius of 0 or more.
engine::Vec2 LootDropManager::ClampPositionToCircle(engine::Vec2 center, float radius,
                                                    engine::Vec2 position) {
  const float dx = position.x - center.x;
  const float dy = position.y - center.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance <= radius) return position;
  return {center.x + dx / distance * radius, center.y + dy / distance * radius};
}

// The reward may be null, as for the coins of a hit, and then counts as no card. It is only read
// during the call; paying out is left to onCollect.
void LootDropManager::DropLoot(const Reward* reward, const std::string& lootId, int lootAmount,
                               int lootSpriteMax, engine::Vec3 spawningPos,
                               std::function<void()> onCollect, engine::Vec3 collectingTarget) {
  const bool isCard = reward && reward->IsCard();
  const float autoCollectDelay = isCard ? CardCollectDelay : LootCollectDelay;
  if (_gameEvents) _gameEvents->OnLootDrop(spawningPos, lootId);
  // Limits the objects, not the payout: an amount of 12 with a limit of 5 shows 5 objects, and the
  // callback still stands for all 12. A card is always one object.
  const int count = isCard ? 1 : std::min(lootAmount, lootSpriteMax);
  // Coins are handed to the spawner with their callback and never become a LootDrop, so CollectAll
  // and the lists don't know them.
  if (lootId == "lootCoin" && !isCard) {
    if (RewardSpawner* spawner = _rewardSpawner.get())
      spawner->Spawn(RewardSpawner::LootCoin, count, spawningPos,
                     engine::Object::FindWithTag(CoinsTargetTag), std::move(onCollect));
    // Reported here because there is no LootDrop to do it on arrival.
    if (_gameEvents) _gameEvents->OnLootPickUp("lootCoin", false);
    return;
  }
  const std::string path = DropTemplatePath(reward, lootId);
  for (int k = 0; k < count; ++k) {
    const float delay = DropInterval * static_cast<float>(k);
    // rx scatters the landing sideways and rz along the board's height, while ry only changes how
    // high the drop hops.
    const float rx = engine::Random::Range(-0.8f, 0.8f);
    const float ry = engine::Random::Range(0.0f, 0.6f);
    const float rz = engine::Random::Range(-0.4f, 0.1f);
    const engine::Vec2 c =
        ClampPositionToCircle({0, 0}, BoardRadius, {spawningPos.x + rx, spawningPos.y + rz});
    // Cuts the scatter to what the board's edge allows: from x 2 with rx 0.8 and a clamped c.x of
    // 2.5, dx is 0.5. Inside the circle it stays rx.
    const float dx = CutTo(rx, c.x - spawningPos.x);
    const float dy = CutTo(rz, c.y - spawningPos.y);
    const float landingY = spawningPos.y + dy;
    // Tested before the pivot is created, so a missing template leaves no empty pivot behind.
    if (!engine::Resources::HasTemplate(path)) {
      engine::Log::Warning("No loot template to drop: " + path);
      return;
    }
    // The pivot carries the sideways movement and the object the vertical one, so the two can run
    // at once with different easing. LootDrop::Destroy removes the pivot with all that hangs on
    // it.
    engine::Object* pivot = engine::Object::Create("Pivot-" + lootId);
    pivot->SetPosition(spawningPos);
    engine::Object* object = engine::Resources::Instantiate(path, pivot);
    if (!object) {
      engine::Object::Destroy(pivot);
      return;
    }
    // Depth follows the landing height: 1 gives -1 and -2 gives -7, so a drop lower on the board
    // is nearer. The shadow lies 0.2 further back.
    object->SetPosition({spawningPos.x, landingY, 2 * landingY - 3});
    engine::Object* shadow = engine::Resources::Instantiate(ShadowTemplate, pivot);
    if (shadow) shadow->SetPosition({spawningPos.x, landingY - 0.2f, 2 * landingY - 2.8f});
    auto* drop = object->AddComponent<LootDrop>();
    // Each drop gets its own copy of onCollect, and the copies share one holder. Only potions get
    // a limited number of rounds.
    drop->Init(onCollect, collectingTarget,
               lootId == "lootLife" ? LootDrop::LifeRounds : LootDrop::EndlessRounds, _gameEvents,
               lootId, isCard);
    // The drop can outlive the manager, so its handlers hold references instead of this.
    engine::Ref<LootDropManager> self(this);
    engine::Ref<engine::Object> shadowRef(shadow);
    drop->AnimationStartedEvent.Add([self, shadowRef](LootDrop* loot) {
      if (LootDropManager* manager = self.get()) manager->OnAnimationStarted(loot, shadowRef.get());
    });
    drop->ExpiredEvent.Add([self](LootDrop* loot) {
      if (LootDropManager* manager = self.get()) manager->UnregisterLoot(loot);
    });
    _lootDrops.emplace_back(drop);
    _allDrops.emplace_back(drop);
    PlaceDrop(*pivot, *object, *drop, delay, spawningPos, dx, ry, landingY, isCard,
              autoCollectDelay);
  }
}

// Starts three tweens that end together: the sideways slide takes 0.85 s, the hop 0.3 s up and
// 0.55 s down. The fall is delayed by the hop's length because both move the object's y.
void LootDropManager::PlaceDrop(engine::Object& pivot, engine::Object& object, LootDrop& drop,
                                float delay, engine::Vec3 spawningPos, float dx, float ry,
                                float landingY, bool isCard, float autoCollectDelay) {
  engine::Tweens::MoveX(pivot, spawningPos.x + dx, 0.85f)
      ->SetEase(engine::Ease::OutCirc)
      .SetDelay(delay);
  // With ry between 0 and 0.6 the top of the hop lies 0.5 to 1.1 above the spawning point.
  engine::Tweens::MoveY(object, spawningPos.y + ry + 0.5f, 0.3f)
      ->SetEase(engine::Ease::OutBack)
      .SetDelay(delay);
  engine::Ref<LootDrop> dropRef(&drop);
  engine::Ref<engine::Object> pivotRef(&pivot);
  engine::Tweens::MoveY(object, landingY, 0.55f)
      ->SetEase(engine::Ease::OutBounce)
      .SetDelay(delay + 0.3f)
      .OnComplete([dropRef, pivotRef, isCard, autoCollectDelay] {
        LootDrop* landed = dropRef.get();
        engine::Object* p = pivotRef.get();
        if (!landed || !p) return;
        engine::Object* sparkle = engine::Resources::HasTemplate(SparkleTemplate)
                                      ? engine::Resources::Instantiate(SparkleTemplate, p)
                                      : nullptr;
        if (sparkle) sparkle->SetLocalPosition(landed->gameObject().localPosition());
        // From here on Collect is accepted; before this only ForceCollect works.
        landed->OnLootDropped();
        // Cards go on to collect themselves; other loot lies until it is collected or expires.
        if (!isCard) return;
        engine::Ref<engine::Object> sparkleRef(sparkle);
        MonoExtensions::Execute(
            *landed, autoCollectDelay, [dropRef, pivotRef, sparkleRef, autoCollectDelay] {
              LootDrop* card = dropRef.get();
              engine::Object* host = pivotRef.get();
              if (!card || !host) return;
              // The fallback for when the landing sparkle was not made or has gone; otherwise its
              // position is used.
              engine::Vec3 at = card->gameObject().localPosition();
              if (engine::Object* landing = sparkleRef.get()) {
                at = landing->localPosition();
                engine::Object::Destroy(landing);
              }
              if (engine::Resources::HasTemplate(SparkleCollectTemplate))
                if (engine::Object* collect =
                        engine::Resources::Instantiate(SparkleCollectTemplate, host)) {
                  collect->SetLocalPosition(at);
                  engine::Object::Destroy(collect, autoCollectDelay);
                }
              // Does nothing if CollectAll has already sent the card off.
              card->Collect();
            });
      });
}

// The shadow would stay behind on the ground while the loot flies. Leaving the list now, not on
// arrival, keeps CollectAll and IsThereCardsOnGround from counting loot in flight.
void LootDropManager::OnAnimationStarted(LootDrop* loot, engine::Object* lootShadow) {
  if (lootShadow) engine::Object::Destroy(lootShadow);
  UnregisterLoot(loot);
}

void LootDropManager::UnregisterLoot(LootDrop* loot) {
  // Sweeps out references to drops that no longer exist along with the one named.
  std::erase_if(_lootDrops,
                [loot](const engine::Ref<LootDrop>& d) { return d.get() == loot || !d.get(); });
}

bool LootDropManager::IsThereCardsOnGround() const {
  return std::any_of(_lootDrops.begin(), _lootDrops.end(),
                     [](const engine::Ref<LootDrop>& d) { return d.get() && d->IsCard; });
}

bool LootDropManager::CollectAll() {
  // True means the list had entries, not that the loot has arrived: the flights have only begun.
  if (_lootDrops.empty()) return false;
  // ForceCollect raises AnimationStartedEvent, whose handler erases from _lootDrops; looping over
  // that list itself would invalidate the iterators.
  const std::vector<engine::Ref<LootDrop>> copy = _lootDrops;
  for (const engine::Ref<LootDrop>& drop : copy)
    if (LootDrop* d = drop.get()) d->ForceCollect();
  return true;
}
