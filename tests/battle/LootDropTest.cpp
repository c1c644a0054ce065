// Loot drops and the coin fly-out: coins fly and are credited once, a potion's rounds on the
// board, cards collecting themselves, what is credited when one reward shows several objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/LootDrop.h"
#include "battle/LootDropManager.h"
#include "battle/RewardRigidbody.h"
#include "battle/RewardSpawner.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "progression/GameEvents.h"
#include "progression/PlayerLootManager.h"
#include "progression/RewardLife.h"
#include "progression/RewardLoot.h"
#include "tests/battle/BattleControllerFixture.h"

namespace {

using LootDrops = BattleControllerFixture;

// The sprites are just for show: 40 coins appear as five objects, and the amount is credited by
// one callback, not sprite by sprite.
TEST_F(LootDrops, FortyCoinsShowFiveSpritesAndAreCreditedOnceSevenTenthsLater) {
  driver.SetDelta(0.01);
  GameController& controller = Start(Level());
  LootDropManager& drops = *controller.LootDropManager();
  RewardSpawner& spawner = *drops.Spawner();
  engine::Object* counter = engine::Object::Create("CoinCounter");
  // The tag marks this object as the place the coins fly to.
  counter->SetTag(LootDropManager::CoinsTargetTag);
  counter->SetPosition({-2, 5, 0});
  std::vector<std::string> picked;
  controller.Events().LootPickupEvent.Add(
      [&](const std::string& id, bool) { picked.push_back(id); });
  const int before = player->LootManager().GetLoot("lootCoin").Amount();
  int credits = 0;
  const float start = engine::Time::time();
  // Stays negative if the credit never comes, so the time check below fails instead of passing by
  // chance.
  float creditedAt = -1;
  drops.DropLoot(
      nullptr, "lootCoin", 40, LootDropManager::DefaultSpriteMax, {1, 1, 0},
      [&] {
        ++credits;
        creditedAt = engine::Time::time() - start;
        // DropLoot hands over the moment, not the money: the player's amount changes because this
        // callback redeems it.
        controller.State().RedeemLoot("lootCoin", 40, CurrencyReason::inGameDrop);
      },
      counter->position());
  EXPECT_EQ(spawner.InUseCount(RewardSpawner::LootCoin), 5);
  // No frame has run yet, so the pickup is announced before the coins move and well before they
  // are credited.
  EXPECT_EQ(picked, std::vector<std::string>{"lootCoin"}) << "announced at once";
  driver.Step(300);
  EXPECT_EQ(credits, 1);
  // The tolerance allows one and a half frames of 0.01 s, since the credit can land on the frame
  // after the exact time.
  EXPECT_NEAR(creditedAt, 0.7f, 0.0151f);
  EXPECT_EQ(player->LootManager().GetLoot("lootCoin").Amount() - before, 40);
  EXPECT_EQ(spawner.InUseCount(RewardSpawner::LootCoin), 0) << "every sprite reached the counter";
}

TEST_F(LootDrops, AReleasedSpriteForgetsItsTargetAndAnUnpooledPathGivesNone) {
  GameController& controller = Start(Level());
  RewardSpawner& spawner = *controller.LootDropManager()->Spawner();
  // A path without a pool gives null and a log line rather than a newly made object, so callers
  // have to check the result.
  EXPECT_EQ(spawner.Take("Loot/lootRuby"), nullptr);
  EXPECT_TRUE(log->Contains("This object isn't pooled: Loot/lootRuby"));
  engine::Object* sprite = spawner.Take(RewardSpawner::LootCoin);
  ASSERT_NE(sprite, nullptr);
  auto* body = sprite->AddComponent<RewardRigidbody>();
  engine::Object* target = engine::Object::Create("Target");
  body->SetTarget(target, 20, [] {});
  body->Velocity = {3, 4};
  // Pooled sprites are used again, so release has to wipe the target, callback and speed. Left in
  // place, the next coin would start on the old flight and could fire the old callback.
  spawner.Release(RewardSpawner::LootCoin, sprite);
  EXPECT_FALSE(sprite->activeSelf());
  EXPECT_EQ(body->Target(), nullptr);
  EXPECT_FALSE(body->HasCallback());
  EXPECT_EQ(body->Velocity, (engine::Vec2{0, 0}));
}

// The arguments are the current velocity, the offset to the target, the pull and the time step.
// Distance and speed decide between gaining speed and flying straight at the target.
TEST(RewardRigidbodyPull, FarAndSlowItAcceleratesCloseOrFastItFliesStraightAtThePull) {
  // 10 units off: +20 per second along the way.
  engine::Vec2 v = RewardRigidbody::UpdateVelocity({0, 0}, {10, 0}, 20, 0.1f);
  EXPECT_FLOAT_EQ(v.x, 2.0f);
  EXPECT_FLOAT_EQ(v.y, 0.0f);
  // Speed is added to what is there: 20 x 0.5 = 10 towards the target, with the sideways 5 kept.
  v = RewardRigidbody::UpdateVelocity({5, 0}, {0, 10}, 20, 0.5f);
  EXPECT_FLOAT_EQ(v.x, 5.0f);
  EXPECT_FLOAT_EQ(v.y, 10.0f);
  // Closer than 4: straight at it at 20.
  v = RewardRigidbody::UpdateVelocity({1, 1}, {0, 3}, 20, 0.1f);
  // The old velocity (1, 1) is dropped entirely; otherwise a sprite could circle its target
  // instead of reaching it.
  EXPECT_FLOAT_EQ(v.x, 0.0f);
  EXPECT_FLOAT_EQ(v.y, 20.0f);
  // Far but already faster than the pull.
  v = RewardRigidbody::UpdateVelocity({21, 0}, {-6, 8}, 20, 0.1f);
  // The offset (-6, 8) is 10 long, so its direction is (-0.6, 0.8); times 20 this gives (-12, 16).
  EXPECT_FLOAT_EQ(v.x, -12.0f);
  EXPECT_FLOAT_EQ(v.y, 16.0f);
  // On the target: no direction.
  v = RewardRigidbody::UpdateVelocity({3, 3}, {0, 0}, 20, 0.1f);
  // A zero offset cannot be scaled to length 1, so the result is a standstill and not a division
  // by zero.
  EXPECT_EQ(v, (engine::Vec2{0, 0}));
}

TEST_F(LootDrops, APotionBlinksInItsThirdRoundAndIsGoneAtTheFourth) {
  GameController& controller = Start(Level());
  // The battle's first round has started; the rounds below are the test's.
  ASSERT_TRUE(RunUntilState(controller, GameStateRotating::Instance()));
  LootDropManager& drops = *controller.LootDropManager();
  drops.DropReward(std::make_unique<RewardLife>(5, 1), LootDropManager::DefaultSpriteMax,
                   {1, 1, 0});
  // An ASSERT, because the next line takes the first entry.
  ASSERT_EQ(drops.LootDrops().size(), 1u);
  LootDrop* potion = drops.LootDrops()[0].get();
  EXPECT_TRUE(potion->gameObject().CompareTag("LootLife"));
  EXPECT_EQ(potion->gameObject().parent()->name(), "Pivot-lootLife");
  driver.Step(30);
  EXPECT_TRUE(potion->IsReadyForCollecting()) << "it landed";
  int expired = 0;
  potion->ExpiredEvent.Add([&](LootDrop*) { ++expired; });
  // The rounds are raised by hand on the event hub, so the potion ages without a battle being
  // played.
  for (int round = 1; round <= 2; ++round) controller.Events().OnRoundStarted(round);
  EXPECT_FALSE(potion->IsBlinking());
  controller.Events().OnRoundStarted(3);
  EXPECT_TRUE(potion->IsBlinking());
  EXPECT_EQ(expired, 0);
  controller.Events().OnRoundStarted(4);
  EXPECT_EQ(expired, 1);
  // The list lets go of the potion at once, while the object itself remains for its shrinking. The
  // raw pointer is not used after this point.
  EXPECT_TRUE(drops.LootDrops().empty());
  driver.Step(30);
  EXPECT_TRUE(engine::Object::FindObjectsOfType<LootDrop>().empty()) << "shrunk and destroyed";
}

TEST_F(LootDrops, APotionPickedUpByADeadHeroIsLost) {
  GameController& controller = Start(Level());
  LootDropManager& drops = *controller.LootDropManager();
  Hero& hero = *controller.Hero();
  // The dead pass runs first and shows health staying at 0; the living pass shows 1 + 5 = 6, so
  // the potion does work when the hero can use it.
  for (bool dead : {true, false}) {
    SCOPED_TRACE(dead);
    hero.SetHP(dead ? 0 : 1);
    drops.DropReward(std::make_unique<RewardLife>(5, 1), LootDropManager::DefaultSpriteMax,
                     {1, 1, 0});
    // The newest drop is at the end of the list.
    LootDrop* potion = drops.LootDrops().back().get();
    // Lets the potion land before it is collected; the second run of frames gives it time to reach
    // the hero.
    driver.Step(30);
    potion->ForceCollect();
    driver.Step(30);
    EXPECT_EQ(hero.HP(), dead ? 0 : 6);
  }
}

TEST_F(LootDrops, OneRewardShownAsSeveralObjectsIsCreditedOnce) {
  GameController& controller = Start(Level());
  LootDropManager& drops = *controller.LootDropManager();
  const int before = player->LootManager().GetLoot("lootRuby").Amount();
  drops.DropReward(std::make_unique<RewardLoot>(LootProfile::Create("lootRuby", 3), 1, false),
                   LootDropManager::DefaultSpriteMax, {1, 1, 0});
  // Three rubies are few enough to get an object each, so crediting the whole reward per object
  // would give 9 instead of 3.
  ASSERT_EQ(drops.LootDrops().size(), 3u);
  driver.Step(30);
  // A copy, because collecting removes drops from the manager's list and would disturb a loop
  // running over it.
  const std::vector<engine::Ref<LootDrop>> shown = drops.LootDrops();
  for (const engine::Ref<LootDrop>& drop : shown) drop->ForceCollect();
  driver.Step(30);
  EXPECT_EQ(player->LootManager().GetLoot("lootRuby").Amount() - before, 3);
  // The battle's own tally is checked beside the player's amount, as either could be counted
  // twice.
  EXPECT_EQ(controller.State().GetLootGathered("lootRuby"), 3);
}

TEST_F(LootDrops, ACardCollectsItselfAQuarterSecondAfterLanding) {
  driver.SetDelta(0.01);
  GameController& controller = Start(Level());
  LootDropManager& drops = *controller.LootDropManager();
  std::vector<std::pair<std::string, bool>> picked;
  controller.Events().LootPickupEvent.Add(
      [&](const std::string& id, bool card) { picked.emplace_back(id, card); });
  // The last argument of the reward, true, makes it a card; the same flag comes back in the pickup
  // event.
  drops.DropReward(std::make_unique<RewardLoot>(LootProfile::Create("lootKey", 1), 1, true),
                   LootDropManager::DefaultSpriteMax, {1, 1, 0});
  ASSERT_EQ(drops.LootDrops().size(), 1u);
  EXPECT_TRUE(drops.IsThereCardsOnGround());
  // Lands at 0.85 s, collected 0.25 s later, flies 0.4 s.
  driver.Step(105);
  // 1.05 s have passed, just short of the 0.85 + 0.25 = 1.10 s at which the card is collected.
  EXPECT_TRUE(picked.empty());
  // Brings the time to 1.65 s, past the end of the flight at 1.5 s.
  driver.Step(60);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], (std::pair<std::string, bool>{"lootKey", true}));
  ASSERT_EQ(controller.State().GetCardCollected().size(), 1u);
  EXPECT_FALSE(drops.IsThereCardsOnGround());
}

TEST_F(LootDrops, AMissingTemplateStopsTheDropWithAWarning) {
  GameController& controller = Start(Level());
  LootDropManager& drops = *controller.LootDropManager();
  // The template path is "Loot/" followed by the id. When nothing is found there the drop ends
  // with a log line and leaves no entry in the list.
  drops.DropLoot(nullptr, "lootUnknown", 3, 5, {0, 0, 0}, [] {}, {0, 0, 0});
  EXPECT_TRUE(drops.LootDrops().empty());
  EXPECT_TRUE(log->Contains("No loot template to drop: Loot/lootUnknown"));
}

TEST(LootDropPlaces, APointBeyondTheBoardIsPulledOntoItsEdge) {
  EXPECT_EQ(LootDropManager::ClampPositionToCircle({0, 0}, 3.5f, {1, 2}), (engine::Vec2{1, 2}));
  const engine::Vec2 edge = LootDropManager::ClampPositionToCircle({0, 0}, 3.5f, {6, 8});
  // The point (6, 8) is 10 from the centre, so it is scaled by 3.5 / 10: 6 becomes 2.1 and 8
  // becomes 2.8. The direction from the centre is kept.
  EXPECT_FLOAT_EQ(edge.x, 2.1f);
  EXPECT_FLOAT_EQ(edge.y, 2.8f);
}

}  // namespace
