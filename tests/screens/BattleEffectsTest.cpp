// Battle effects: the pools and their growth, the sounds of hits and pick-ups, the status
// popups and where they show, the camera shakes on the real clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleEffects.h"
#include "battle/CharacterSkin.h"
#include "battle/CharacterVisual.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "progression/WeaponData.h"
#include "screens/FX.h"
#include "screens/FloatingText.h"
#include "screens/GameFXManager.h"
#include "screens/ScreensBattleEffects.h"
#include "tests/screens/BattleScreensFixture.h"

namespace {

class BattleEffectsTest : public BattleScreensFixture {
 protected:
  // The effects manager is set up on the fixture's event hubs, so a test drives it by raising
  // events directly. Sounds and log lines from the set-up are cleared last, which lets tests count
  // voices and warnings from zero.
  void SetUp() override {
    BattleScreensFixture::SetUp();
    engine::Object* cameraObject = engine::Object::Create("Main Camera");
    cameraObject->SetLocalPosition({0, 0, -20});
    camera = cameraObject->AddComponent<engine::Camera>();
    fx = engine::Object::Create("GameController")->AddComponent<GameFXManager>();
    fx->Setup(App::Instance().FXManager(), gameEvents, characterEvents, camera);
    audio->Clear();
    log->Clear();
  }

  FX& effects() { return *fx->Effects(); }
  // The pool lookup is not checked for null, so the name must be that of an existing pool.
  int InUse(const char* name) { return effects().GetPool(name)->InUseCount(); }
  bool Played(const std::string& clip) {
    const auto v = Voices();
    return std::find(v.begin(), v.end(), clip) != v.end();
  }
  // The one-shot status popups of that template standing in the scene.
  static std::vector<engine::Object*> Statuses(const char* path) {
    std::vector<engine::Object*> out;
    for (auto* r : engine::Object::FindObjectsOfType<engine::SpriteRenderer>())
      if (r->sprite() == path) out.push_back(&r->gameObject());
    return out;
  }
  static void ExpectNear(engine::Vec3 got, engine::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
  }

  engine::Camera* camera = nullptr;
  GameFXManager* fx = nullptr;
};

TEST_F(BattleEffectsTest, AFifthImpactWithinItsTimeGrowsThePoolWithAWarningAndAllFiveShow) {
  ASSERT_EQ(effects().GetPool(FX::HitImpact)->AvailableCount(), 4);
  std::vector<engine::Object*> shown;
  // No time passes between the calls, so the first four are still out when the fifth is asked for;
  // the pool then grows and warns once.
  for (int i = 0; i < 5; ++i) shown.push_back(effects().CreateImpact(nullptr, {0, 1, 0}, false));
  size_t warnings = 0;
  // Adds the condition itself, 1 for a match and 0 otherwise.
  for (const auto& e : log->entries())
    warnings += e.level == engine::LogLevel::Warning &&
                e.text == "PoolObjet isn't big enough for FXHitImpact";
  EXPECT_EQ(warnings, 1u);
  for (engine::Object* o : shown) {
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
  }
  EXPECT_EQ(InUse(FX::HitImpact), 5);
  // Back to the pool after 0.2 s.
  driver.RunFor(0.25);
  EXPECT_EQ(InUse(FX::HitImpact), 0);
  // Inactive rather than destroyed: the pointers can still be used because the pool keeps its
  // objects for reuse.
  for (engine::Object* o : shown) EXPECT_FALSE(o->activeSelf());
  // A critical impact takes its own pool and offset.
  engine::Object* critical = effects().CreateImpact(nullptr, {1, 1, 0}, true);
  ASSERT_NE(critical, nullptr);
  ExpectNear(critical->position(), {1 - 0.57f, 1 - 0.37f, 0});
  EXPECT_EQ(InUse(FX::HitImpactCritical), 1);
}

TEST_F(BattleEffectsTest, TheReceivedSoundOfAHitFollowsItsAttackerDefenderAndWeapon) {
  Hero* hero = MakeHero();
  Monster* monster = MakeMonster("mushroom");
  Monster* chest = MakeMonster("chest", {1.25f, 0});
  Monster* toxic = MakeMonster("mushroomToxic", {-1.25f, 0});
  ASSERT_TRUE(hero && monster && chest && toxic);
  WeaponData* bow = player().WeaponManager().GetWeapon("weapon03");
  ASSERT_TRUE(bow && bow->IsRangedAttack());

  // A toxic attacker's gas sound takes the place of the chest's own impact sound.
  characterEvents.OnDamaged(toxic, chest, nullptr, 5);
  EXPECT_TRUE(Played("gaz"));
  EXPECT_FALSE(Played("hitImpactChest"));
  EXPECT_EQ(InUse(FX::ToxicGaz), 3) << "one cloud on the chest, two at the mushroom";

  audio->Clear();
  // The weapon decides the sound of this ordinary hit; on the critical one below, the arrow's
  // sound gives way to a numbered impact.
  characterEvents.OnDamaged(hero, monster, bow, 5);
  EXPECT_TRUE(Played("arrow_impact"));
  EXPECT_FALSE(Played("critical_hit"));

  audio->Clear();
  // Read from the defender when the event comes in, so it has to be set before OnDamaged.
  monster->IsReceivingCriticalDamage = true;
  characterEvents.OnDamaged(hero, monster, bow, 9);
  const auto voices = Voices();
  EXPECT_FALSE(Played("arrow_impact"));
  // The impact is one of three variants, so the test accepts whichever was played and then checks
  // that it came before the critical sound.
  const auto impact = std::find_if(voices.begin(), voices.end(), [](const std::string& v) {
    return v == "hitImpact1" || v == "hitImpact2" || v == "hitImpact3";
  });
  ASSERT_NE(impact, voices.end());
  const auto crit = std::find(voices.begin(), voices.end(), "critical_hit");
  ASSERT_NE(crit, voices.end());
  EXPECT_LT(impact - voices.begin(), crit - voices.begin());
  // The hero's own sound for the weapon comes first.
  EXPECT_EQ(voices.front(), "attackweapon03");
}

TEST_F(BattleEffectsTest, PickUpsPlayTheCardPairLifeAndNothingForCoins) {
  gameEvents.OnLootPickUp("lootCoin", false);
  EXPECT_TRUE(Voices().empty());
  gameEvents.OnLootPickUp("lootLife", false);
  EXPECT_EQ(Voices(), (std::vector<std::string>{"life"}));
  audio->Clear();
  gameEvents.OnLootPickUp("weapon01", true);
  EXPECT_EQ(Voices(), (std::vector<std::string>{"card_collect1"}));
  // Twice the first clip's length later.
  const float length = engine::ClipLibrary::Get().Load("card_collect1")->length();
  // Stops 0.05 s short of the delay, and the next run ends 0.05 s past it, so the second sound is
  // pinned to that tenth of a second.
  driver.RunFor(2 * length - 0.05);
  EXPECT_EQ(Voices().size(), 1u);
  driver.RunFor(0.1);
  EXPECT_EQ(Voices(), (std::vector<std::string>{"card_collect1", "card_collect2"}));
}

TEST_F(BattleEffectsTest, ADodgeShowsTheMissAboveTheMonsterForTwoSeconds) {
  Monster* monster = MakeMonster("mushroom");
  ASSERT_NE(monster, nullptr);
  const engine::Vec3 p{0.5f, 1.5f, 0};
  characterEvents.OnDodged(nullptr, monster, p);
  EXPECT_TRUE(Played("hitDodge"));
  const auto misses = Statuses(FX::StatusMiss);
  ASSERT_EQ(misses.size(), 1u);
  // The point passed in plus (0.1, 0.42, -3): 0.5 + 0.1 = 0.6 and 1.5 + 0.42 = 1.92.
  ExpectNear(misses.front()->position(), {0.6f, 1.92f, -3});
  // The reference turns false once the object is destroyed, where the raw pointer would dangle.
  const engine::Ref<engine::Object> miss(misses.front());
  driver.RunFor(1.95);
  EXPECT_TRUE(miss);
  driver.RunFor(0.1);
  EXPECT_FALSE(miss);
  // The hero's miss shows at its skin's bar height + 0.25.
  Hero* hero = MakeHero();
  const CharacterSkin* skin = CharacterSkin::Load(CharacterVisual::GetSkinPath(hero->Id()));
  ASSERT_NE(skin, nullptr);
  // Here the height comes from the skin and not from the point passed in, while x still follows
  // that point.
  characterEvents.OnDodged(monster, hero, p);
  ASSERT_EQ(Statuses(FX::StatusMiss).size(), 1u);
  ExpectNear(Statuses(FX::StatusMiss).front()->position(), {0.6f, skin->StatusBarPosY + 0.25f, -3});
}

TEST_F(BattleEffectsTest, ADamageShakeRunsWhileTheGamesTimeStands) {
  Monster* monster = MakeMonster("mushroom");
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(GameFXManager::kDamageShake.duration, 0.1f);
  EXPECT_EQ(GameFXManager::kDamageShake.strength, 0.05f);
  EXPECT_EQ(GameFXManager::kDamageShake.vibrato, 20);
  EXPECT_EQ(GameFXManager::kDamageShake.randomness, 30);
  // Stops scaled time, so the shake can move the camera only if its tween runs on unscaled time.
  // The scale is global and is put back at the end.
  engine::Time::SetTimeScale(0);
  const engine::Vec3 rest = camera->gameObject().localPosition();
  characterEvents.OnDamaged(nullptr, monster, nullptr, 3);
  ASSERT_NE(fx->damageCamShakeTween(), nullptr);
  EXPECT_EQ(fx->damageCamShakeTween()->updateType(), engine::UpdateType::Unscaled);
  // Gathered over the five frames, as a single frame of the shake may happen to sit at the rest
  // position.
  bool moved = false;
  for (int i = 0; i < 5; ++i) {
    driver.Step();
    const engine::Vec3 at = camera->gameObject().localPosition();
    moved = moved || at.x != rest.x || at.y != rest.y;
    // The strength bounds the offset on x and y separately; the 1e-5 is room for float rounding.
    EXPECT_LE(std::abs(at.x - rest.x), 0.05f + 1e-5);
    EXPECT_LE(std::abs(at.y - rest.y), 0.05f + 1e-5);
    EXPECT_EQ(at.z, rest.z);
  }
  EXPECT_TRUE(moved);
  driver.Step(3);
  // Exact equality: the finished shake has to put the camera back where it started, or repeated
  // hits would make it drift.
  EXPECT_EQ(camera->gameObject().localPosition(), rest);
  engine::Time::SetTimeScale(1);
}

// With no attacker, the hero's attack sound and the toxic clouds are left out and no floating text
// appears, while the effects that depend on the defender remain.
TEST_F(BattleEffectsTest, AHitWithoutAttackerStillShakesShowsTheImpactStatusAndReceivedSound) {
  Monster* monster = MakeMonster("mushroom");
  Monster* resistant = MakeMonster("acorn", {1.25f, 0});
  ASSERT_TRUE(monster && resistant);
  monster->IsReceivingCriticalDamage = true;
  characterEvents.OnDamaged(nullptr, monster, nullptr, 3);
  EXPECT_NE(fx->damageCamShakeTween(), nullptr);
  EXPECT_EQ(InUse(FX::HitImpactCritical), 1);
  EXPECT_EQ(InUse(FX::ToxicGaz), 0);
  EXPECT_TRUE(engine::Object::FindObjectsOfType<FloatingText>().empty());
  const auto voices = Voices();
  EXPECT_EQ(std::count(voices.begin(), voices.end(), "heroAttack"), 0);
  ASSERT_EQ(voices.size(), 2u);
  // Searching backwards from position 0 tests for a prefix, because the number after it varies.
  EXPECT_EQ(voices[0].rfind("hitImpact", 0), 0u);
  EXPECT_EQ(voices[1], "critical_hit");
  // The critical status over the monster's bar.
  const auto criticals = Statuses(FX::StatusCritical);
  ASSERT_EQ(criticals.size(), 1u);
  const engine::Vec3 q = monster->GetPosition();
  const float barY = monster->StatusBar()->position().y;
  // x and z come from the monster and y from its status bar, so the popup sits above the bar
  // whatever its height.
  ExpectNear(criticals.front()->position(), {q.x + 0.1f, barY + 0.42f, q.z - 3});
  // A resistant defender shows "weak" instead, even on a critical hit.
  resistant->IsDamageResistant = true;
  resistant->IsReceivingCriticalDamage = true;
  characterEvents.OnDamaged(nullptr, resistant, nullptr, 1);
  ASSERT_EQ(Statuses(FX::StatusWeak).size(), 1u);
  // Still the one from the first monster, whose popup has not run out: for the second, resistance
  // wins over the critical flag.
  EXPECT_EQ(Statuses(FX::StatusCritical).size(), 1u);
  const engine::Vec3 r = resistant->GetPosition();
  ExpectNear(Statuses(FX::StatusWeak).front()->position(),
             {r.x + 0.1f, resistant->StatusBar()->position().y + 0.42f, r.z - 3});
}

// The battle reaches the effects through its seam once the screens are up.
TEST_F(BattleEffectsTest, TheBattleSeamAddsTheScreensEffectsManager) {
  EXPECT_NE(dynamic_cast<ScreensBattleEffects*>(&BattleEffects::Current()), nullptr);
  // An owner and event hubs of its own keep this manager apart from the fixture's, which listens
  // to gameEvents; the one rotationStart heard is therefore this manager's.
  engine::Object* owner = engine::Object::Create("Controller");
  GameEvents hub;
  CharacterEvents figures;
  BattleEffects::Current().Setup(*owner, App::Instance().FXManager(), hub, figures, camera);
  ASSERT_NE(owner->GetComponent<GameFXManager>(), nullptr);
  hub.OnWeaponRotationStarted();
  EXPECT_EQ(Voices(), (std::vector<std::string>{"rotationStart"}));
  // Destroyed by hand before the local hubs go out of scope, because its manager was set up on
  // them.
  engine::Object::DestroyImmediate(owner);
}

}  // namespace
