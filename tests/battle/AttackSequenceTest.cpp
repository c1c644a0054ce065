#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BattleFixture.h"
#include "battle/Bomb.h"
#include "battle/CharacterAttackingPhase.h"
#include "battle/CharacterAttackingPhaseBomb.h"
#include "battle/CharacterAttackingPhaseKunai.h"
#include "battle/CharacterAttackingPhaseWeapon.h"
#include "battle/Hero.h"
#include "battle/Monster.h"
#include "battle/WeaponShape.h"
#include "engine/core/Time.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/resources/Resources.h"
#include "foundation/tables/HeroConfig.h"
#include "foundation/tables/MonsterConfig.h"
#include "progression/GameEvents.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/HeroProfiles.h"
#include "progression/WeaponContent.h"
#include "progression/WeaponEvents.h"
#include "progression/WeaponPrefab.h"

namespace {

// A phase that only notes when the attack landed.
class RecordingPhase final : public CharacterAttackingPhase {
 public:
  // The base version is not called, so a test using this phase learns when the blow is due without
  // the ordinary landing work being done. A second call would show up as a second entry.
  void StartAttackEndPhase() override { landedAt.push_back(engine::Time::time()); }
  std::vector<float> landedAt;
};

class AttackSequenceTest : public BattleFixture {
 protected:
  // The base set-up registers the figure content that MakeFigure draws its visuals from; the
  // weapon content is added on top of it.
  void SetUp() override {
    BattleFixture::SetUp();
    WeaponContent::Register();
  }

  // The id must have a visual: MakeFigure returns null when none can be created, and the position
  // is set on the result at once. A non-hero attacker is flagged as a monster.
  TestFigure* Attacker(const std::string& id, bool isHero) {
    TestFigure* f = MakeFigure(id, Element::None, nullptr, isHero);
    f->SetPosition(0, 0);
    return f;
  }
  // A target starts with 50 hit points. Its own weapon shape is switched off, so in the tests that
  // rotate the hero's shape the target's plays no part.
  TestFigure* TargetAt(engine::Vec2 p) {
    TestFigure* t = MakeFigure("mushroom");
    t->SetTag("Monster");
    t->gameObject().FindChild("WeaponShape")->SetActive(false);
    t->SetPosition(p.x, p.y);
    return t;
  }
  // Suits phases whose Init takes just the character. The phase is bound to its character before
  // the character receives it; phases that also need a shape or a bomb field are installed by hand
  // in their tests.
  template <class Phase>
  Phase* GivePhase(Character& c) {
    auto* phase = c.gameObject().AddComponent<Phase>();
    phase->Init(c);
    c.SetAttackingPhase(phase);
    return phase;
  }
  // Runs frames, going on with the attack as the battle does whenever the figure has no target.
  void RunAttack(Character& c, double seconds) {
    // Rounded rather than cut off: 0.62 s at 0.01 s a frame means 62 frames, but a binary quotient
    // may fall just below the whole number and would then lose one.
    const int frames = static_cast<int>(std::lround(seconds / driver.delta()));
    for (int i = 0; i < frames; ++i) {
      driver.Step();
      // Stepping the engine alone does not move on to the next target or send the figure home.
      // Tests that need either must use RunAttack instead of driver.RunFor.
      if (c.IsAttacking && !c.CurrentAttackTarget) c.HandleAttackState();
    }
  }
  static float Distance(const Character& a, const Character& b) {
    const engine::Vec2 d = b.GetPositionXY() - a.GetPositionXY();
    return std::sqrt(d.x * d.x + d.y * d.y);
  }
};

TEST_F(AttackSequenceTest, AMeleeHeroLandsOneUnitShortOfItsTargetAndHitsOnLanding) {
  TestFigure* hero = Attacker("hero00", true);
  TestFigure* target = TargetAt({0, 2});
  GivePhase<CharacterAttackingPhase>(*hero);
  hero->SetAttackTargets({target});
  hero->StartAttack();
  // Starting the attack takes the target out of the pending list and makes it the current one,
  // before any frame has run.
  EXPECT_EQ(hero->CurrentAttackTarget.get(), target);
  EXPECT_TRUE(hero->PendingTargets.empty());
  driver.RunFor(0.1);  // half way through D = 0.2 s
  // The hero covers one unit in 0.2 s, about 0.05 a frame, so the tolerance allows roughly one
  // frame of drift.
  EXPECT_NEAR(hero->GetPositionXY().y, 0.5f, 0.06f);
  EXPECT_EQ(target->HP(), 50);
  // This brings the total to 0.22 s, two frames past the landing at 0.2 s. The figure's raw damage
  // of 10 then takes the target from 50 to 40.
  driver.RunFor(0.12);
  EXPECT_NEAR(hero->GetPositionXY().y, 1.0f, 1e-4);
  EXPECT_NEAR(Distance(*hero, *target), 1.0f, 1e-4);
  EXPECT_EQ(target->HP(), 40);  // melee: in the frame of the landing
}

TEST_F(AttackSequenceTest, TheKunaiStaysInPlaceRisesAndLandsItsBlowAtThePeak) {
  TestFigure* hero = Attacker("hero00", true);
  WeaponConfig row = MakeWeaponConfig("weapon09", Element::None, Element::None, Element::None, 0, 0,
                                      WeaponType::Ranged);
  WeaponData kunai(row);
  // The figure keeps a bare pointer, so the weapon has to stay alive for as long as the test steps
  // frames.
  hero->currentWeapon = &kunai;
  TestFigure* target = TargetAt({0, 2});
  auto* phase = GivePhase<RecordingPhase>(*hero);
  // The resting height is read before the attack because the rise is checked relative to it, not
  // to zero.
  const float y0 = hero->Visual()->JumpingPivot->localPosition().y;
  EXPECT_FLOAT_EQ(hero->GetJumpingOffsetY(), 0.4f);
  hero->SetAttackTargets({target});
  const float start = engine::Time::time();
  hero->StartAttack();
  float highest = y0;
  // Sixty frames are 0.6 s, well past the peak at 0.1 s, so a repeated blow on the way down would
  // be recorded too.
  for (int i = 0; i < 60; ++i) {
    driver.Step();
    // The rise happens on the visual's jumping pivot, while the figure's own position stays at the
    // origin throughout.
    highest = std::max(highest, hero->Visual()->JumpingPivot->localPosition().y);
    EXPECT_NEAR(hero->GetPositionXY().y, 0, 1e-5);
  }
  EXPECT_NEAR(highest, y0 + 0.4f, 1e-3);
  ASSERT_EQ(phase->landedAt.size(), 1u);  // at the peak, not again on landing
  // The tolerance of 0.015 s is one and a half frames, since an event can only be seen on a frame
  // boundary. The other timing checks use the same margin.
  EXPECT_NEAR(phase->landedAt[0] - start, 0.1f, 0.015f);
  EXPECT_NEAR(hero->Visual()->JumpingPivot->localPosition().y, y0, 1e-4);
}

TEST_F(AttackSequenceTest, SomeKindsOnlyWaitBeforeTheirBlow) {
  struct Case {
    const char* id;
    bool fireball;
    float wait;
  };
  // clang-format off
  const Case cases[] = {
      {"mushroomToxic", false, 0.1f},
      {"dragon", true, 0.3f},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Figures from the previous case stay in the engine, but each attacker has its own recording
    // phase, so the counts do not mix.
    TestFigure* m = Attacker(c.id, false);
    m->fireball = c.fireball;
    TestFigure* target = TargetAt({0, 2});
    auto* phase = GivePhase<RecordingPhase>(*m);
    m->SetAttackTargets({target});
    const float start = engine::Time::time();
    m->StartAttack();
    // Half a second outlasts the longer wait of 0.3 s and leaves room to notice a second blow.
    driver.RunFor(0.5);
    ASSERT_EQ(phase->landedAt.size(), 1u) << c.id;
    EXPECT_NEAR(phase->landedAt[0] - start, c.wait, 0.015f) << c.id;
    EXPECT_NEAR(m->GetPositionXY().y, 0, 1e-5) << c.id;  // it never left its place
  }
}

TEST_F(AttackSequenceTest, AFireBreathersLandingSquashLasts1Point3Seconds) {
  TestFigure* dragon = Attacker("dragon", false);
  dragon->fireball = true;
  int done = 0;
  // The squash is applied within this call, so the scale can be checked before any frame. The
  // callback holds a reference to the local counter and runs when the animation ends.
  dragon->PlayAttackLandingAnimation([&] { ++done; });
  const engine::Object* pivot = dragon->Visual()->MovingPivot;
  EXPECT_NEAR(pivot->localScale().x, 1.15f, 1e-4);
  EXPECT_NEAR(pivot->localScale().y, 0.85f, 1e-4);
  driver.RunFor(1.2);
  EXPECT_EQ(done, 0);
  // The total is now 1.35 s, just past the 1.3 s end; at 1.2 s the callback had not yet run.
  driver.RunFor(0.15);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(pivot->localScale().y, 1.0f, 1e-4);

  // For contrast, a figure without the fireball flag has finished its squash within 0.42 s. The
  // counter carries on from 1, hence the expected 2.
  TestFigure* mushroom = Attacker("mushroom", false);
  mushroom->PlayAttackLandingAnimation([&] { ++done; });
  driver.RunFor(0.42);
  EXPECT_EQ(done, 2);
}

TEST_F(AttackSequenceTest, ASecondTargetIsAttackedRightAfterTheFirstLandingWithoutWalkingHome) {
  TestFigure* hero = Attacker("hero00", true);
  TestFigure* first = TargetAt({0, 2});
  // From the first landing point at (0, 1) this target lies straight along x, so a hero that does
  // not walk home keeps y near 1 during the second jump.
  TestFigure* second = TargetAt({2, 1});
  GivePhase<CharacterAttackingPhase>(*hero);
  hero->SetAttackTargets({first, second});
  hero->StartAttack();
  // Jump 0.2 s, squash 0.4 s: the second jump starts at 0.6 s from where the first landed.
  RunAttack(*hero, 0.62);
  EXPECT_EQ(hero->CurrentAttackTarget.get(), second);
  EXPECT_GT(hero->GetPositionXY().y, 0.9f);
  EXPECT_EQ(first->HP(), 40);
  // At 0.92 s in total the second jump, due to land at about 0.8 s, is over.
  RunAttack(*hero, 0.3);
  EXPECT_EQ(second->HP(), 40);
  // Then home.
  RunAttack(*hero, 2.0);
  EXPECT_NEAR(hero->GetPositionXY().x, 0, 0.13f);
  EXPECT_NEAR(hero->GetPositionXY().y, 0, 0.13f);
  EXPECT_TRUE(hero->IsIdle);
}

TEST_F(AttackSequenceTest, StartingWithNothingToAttackGoesStraightToIdle) {
  TestFigure* hero = Attacker("hero00", true);
  // With no target to take, the hero becomes idle inside StartAttack itself; no frame is stepped
  // before the checks.
  hero->SetAttackTargets({});
  hero->StartAttack();
  EXPECT_FALSE(hero->HasTargetPos());
  EXPECT_TRUE(hero->IsIdle);
}

TEST_F(AttackSequenceTest, ARangedBlowArrives0Point25SecondsAfterTheLanding) {
  TestFigure* hero = Attacker("hero00", true);
  WeaponConfig row = MakeWeaponConfig("weapon03", Element::None, Element::None, Element::None, 0, 0,
                                      WeaponType::Ranged);
  WeaponData bow(row);
  hero->currentWeapon = &bow;
  TestFigure* target = TargetAt({0, 2});
  GivePhase<CharacterAttackingPhase>(*hero);
  hero->SetAttackTargets({target});
  hero->StartAttack();
  driver.RunFor(0.3);  // the landing (a 0.1 s wait from range) plus 0.2
  EXPECT_EQ(target->HP(), 50);
  // The total is 0.37 s, past the 0.1 s wait plus the 0.25 s delay, which makes 0.35 s.
  driver.RunFor(0.07);
  EXPECT_EQ(target->HP(), 40);
}

// Here the hero is the real class, with its own data, event hubs and weapon shape. The base
// fixture's engine, grid and character events are still shared.
class HeroPhaseTest : public AttackSequenceTest {
 protected:
  void SetUp() override {
    AttackSequenceTest::SetUp();
    config.Id = "hero00";
    config.HpMaxBase = 100;
    profile.Id = "hero00";
    profile.Level = 1;
    profile.HP = 100;
  }
  // The members of this class are destroyed before the base fixture's engine, so the hero must go
  // first or it would outlive the data, weapon and events it was built on. The check covers a test
  // that made no hero.
  void TearDown() override {
    if (Hero* h = heroRef.get()) engine::Object::DestroyImmediate(&h->gameObject());
  }
  // Call it once per test: a second call would replace the data that the first hero was created
  // from. It also fills in the shape member, which is null until then.
  Hero* MakeHero(WeaponData& held) {
    data = std::make_unique<HeroData>(config, profile, std::vector<WeaponData*>{&held}, heroEvents);
    Hero* h = Hero::Create(*data, weaponEvents, events);
    heroRef = h;
    h->SetPosition(0, 0);
    shape = h->gameObject().FindChild("WeaponShape")->GetComponent<WeaponShape>();
    shape->SetShape(held);
    return h;
  }

  // Weapons outlive the hero, as in a battle.
  WeaponData& Weapon(const WeaponConfig& row) {
    // There is one slot, so a second call destroys the earlier weapon and leaves its reference
    // dangling. Set the row's fields before calling.
    weapon = std::make_unique<WeaponData>(row);
    return *weapon;
  }

  WeaponConfig swordRow = MakeWeaponConfig("weapon01");
  WeaponConfig kunaiRow = MakeWeaponConfig("weapon09", Element::None, Element::None, Element::None,
                                           0, 0, WeaponType::Ranged);
  // Members are destroyed in reverse order, so the weapon, declared above the hero data that
  // points to it, outlasts that data.
  std::unique_ptr<WeaponData> weapon;
  HeroConfig config;
  HeroProfile profile;
  HeroEvents heroEvents;
  WeaponEvents weaponEvents;
  std::unique_ptr<HeroData> data;
  engine::Ref<Hero> heroRef;
  WeaponShape* shape = nullptr;
};

TEST_F(HeroPhaseTest, TargetsAreTakenNearestFirstAndOnlyTheCombosFirstHitWearsTheWeapon) {
  swordRow.HpMaxBase = 10;
  // Equal bounds leave no spread in the damage, so the hit points can be checked exactly.
  swordRow.DamageMin = swordRow.DamageMax = 5;
  WeaponData& sword = Weapon(swordRow);
  Hero* hero = MakeHero(sword);
  // The farther target is created first, so an order taken from creation would fail the
  // nearest-first check: the distances are 1.5 and about 1.005.
  TestFigure* far = TargetAt({0, 1.5f});
  TestFigure* near = TargetAt({0.1f, 1.0f});
  // SetAttackTargets is not called in this test. The targets come through the weapon shape, which
  // gets two frames of rotation before the phase is initialised with it.
  shape->StartRotation();
  driver.Step(2);
  shape->StopRotation();
  auto* phase = hero->gameObject().AddComponent<CharacterAttackingPhaseWeapon>();
  phase->Init(*hero, *shape);
  hero->SetAttackingPhase(phase);
  EXPECT_EQ(hero->CurrentAttackTarget.get(), near);
  ASSERT_EQ(hero->PendingTargets.size(), 1u);
  EXPECT_EQ(hero->PendingTargets[0].get(), far);
  // The battle raises the combo with each damaging hit; the second one leaves the weapon be.
  events.DamagedEvent.Add([&](Character* a, Character*, WeaponData*, int) {
    if (a == hero) hero->SetComboDamageBonus(hero->GetComboDamageBonus() + 1);
  });
  RunAttack(*hero, 1.5);
  // The first hit has no combo bonus: 50 - 5 = 45. The second is worth 6.25, rounded up to 7,
  // which leaves the far target at 43.
  EXPECT_EQ(near->HP(), 45);
  EXPECT_EQ(far->HP(), 43);  // ceil(1.25 x 5) with the combo at 1
  // Two hits landed but the weapon went from 10 to 9.
  EXPECT_EQ(sword.HP(), 9);
  EXPECT_FALSE(phase->IsCharacterAttacking());
}

TEST_F(HeroPhaseTest, TheKunaiThrowsAtEachLine0Point15SecondsApart) {
  kunaiRow.DamageMin = kunaiRow.DamageMax = 5;
  WeaponData& kunai = Weapon(kunaiRow);
  Hero* hero = MakeHero(kunai);
  // One monster on each of the three lines, at -15, 0 and +15 degrees.
  const float r = 2.0f;
  const float a = 15.0f * engine::Mathf::Deg2Rad;
  // The monsters lie on a circle of radius 2 centred 0.1 below the hero, and the angles are taken
  // from that centre. The left one, for example, is at about (-0.52, 1.83).
  TestFigure* left = TargetAt({-r * std::sin(a), r * std::cos(a) - 0.1f});
  TestFigure* middle = TargetAt({0, r - 0.1f});
  TestFigure* right = TargetAt({r * std::sin(a), r * std::cos(a) - 0.1f});
  shape->StartRotation();
  driver.Step(2);
  shape->StopRotation();
  // Damage and projectile landings are logged apart because they differ in time: each hit comes
  // 0.05 s before its kunai lands.
  std::vector<std::pair<Character*, float>> hits;
  std::vector<float> landed;
  events.DamagedEvent.Add([&](Character*, Character* d, WeaponData*, int) {
    hits.emplace_back(d, engine::Time::time());
  });
  events.ProjectileLandedEvent.Add([&](engine::Vec3, engine::Vec3, WeaponData*, float) {
    landed.push_back(engine::Time::time());
  });
  auto* phase = hero->gameObject().AddComponent<CharacterAttackingPhaseKunai>();
  phase->Init(*hero, *shape);
  hero->SetAttackingPhase(phase);
  // All three are still pending, unlike the sword test, where the nearest had already become the
  // current target.
  ASSERT_EQ(hero->PendingTargets.size(), 3u);
  const float start = engine::Time::time();
  // Plain stepping is enough, as this phase works through its targets by itself. The last kunai
  // lands about 0.55 s in.
  driver.RunFor(1.0);
  // The blow starts at the peak, 0.1 s in.
  ASSERT_EQ(hits.size(), 3u);
  const float peak = start + 0.1f;
  // The throws go from left to right, not nearest first: the middle monster is slightly closer to
  // the hero, at 1.9 against about 1.904.
  const Character* order[] = {left, middle, right};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].first, order[i]);
    EXPECT_NEAR(hits[i].second - peak, 0.1f + 0.15f * static_cast<float>(i), 0.015f) << i;
  }
  // Each kunai leaves 0.15 s after the last and lands 0.15 s after it leaves.
  ASSERT_EQ(landed.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(landed[i] - peak, 0.15f * static_cast<float>(i) + 0.15f, 0.015f) << i;
  EXPECT_EQ(hero->CurrentAttackTarget.get(), nullptr);
  EXPECT_TRUE(hero->PendingTargets.empty());
}

// A controller that only notes what the bomb phase hands it.
class RecordingField final : public CharacterAttackingPhaseBomb::BombField {
 public:
  // The bomb is ignored because the tests read the bombs from the phase; just the moment of the
  // call is kept.
  void AddBomb(Bomb& /*bomb*/) override { added.push_back(engine::Time::time()); }
  void CheckBombCollision() override { checked.push_back(engine::Time::time()); }
  std::vector<float> added, checked;
};

TEST_F(HeroPhaseTest, TwoBombsFall0Point42SecondsApartAndTheWeaponWearsOnce) {
  // No built-in weapon drops bombs: a fixture one with two bands, each with its two drop pivots.
  engine::Resources::RegisterTemplate("Weapons/weaponBomb/weaponBomb", [](engine::Object& root) {
    auto* prefab = root.AddComponent<WeaponPrefab>();
    const float angles[] = {-30, 30};
    // The counter runs on across the bands, so the first gets ExtraPivot0 and ExtraPivot1 and the
    // second ExtraPivot2 and ExtraPivot3.
    int pivot = 0;
    for (float deg : angles) {
      const float a = deg * engine::Mathf::Deg2Rad;
      auto* c = root.AddComponent<engine::PolygonCollider2D>();
      // For 30 degrees this is about (0.55, 0.95). The box around it is not turned with the angle:
      // it is 0.2 wide and reaches from 0.1 below to 0.6 above.
      const engine::Vec2 near{1.1f * std::sin(a), 1.1f * std::cos(a)};
      c->SetPoints({{near.x - 0.1f, near.y - 0.1f},
                    {near.x + 0.1f, near.y - 0.1f},
                    {near.x + 0.1f, near.y + 0.6f},
                    {near.x - 0.1f, near.y + 0.6f}});
      c->SetIsTrigger(true);
      prefab->Colliders.emplace_back(c);
      for (float r : {1.025f, 1.475f})
        engine::Object::Create("ExtraPivot" + std::to_string(pivot++), &root)
            ->SetLocalPosition({r * std::sin(a), r * std::cos(a), 0});
    }
  });
  WeaponConfig bombRow = MakeWeaponConfig("weaponBomb", Element::None, Element::None, Element::None,
                                          0, 0, WeaponType::Bomb);
  bombRow.HpMaxBase = 10;
  WeaponData& bombs = Weapon(bombRow);
  Hero* hero = MakeHero(bombs);
  EXPECT_TRUE(hero->IsBombWeapon());
  GameEvents gameEvents;
  int dropped = 0;
  gameEvents.BombDropEvent.Add([&] { ++dropped; });
  RecordingField field;
  driver.Step(1);
  // Read before Init, because the first bomb is handed over at practically the same moment.
  const float start = engine::Time::time();
  auto* phase = hero->gameObject().AddComponent<CharacterAttackingPhaseBomb>();
  phase->Init(field, *hero, *shape, grid, &gameEvents);
  hero->SetAttackingPhase(phase);
  EXPECT_EQ(bombs.HP(), 9);  // one use, two bombs
  ASSERT_EQ(phase->Bombs().size(), 2u);
  // The bombs exist from the start but stay inactive until they are dropped; at the end of the
  // test they are active.
  EXPECT_FALSE(phase->Bombs()[0]->gameObject().activeSelf());
  driver.RunFor(1.0);
  ASSERT_EQ(field.checked.size(), 2u);
  // Each bomb is checked 0.22 s after it is added, and the next is added 0.42 s after the previous
  // one: 0, 0.22, 0.42 and 0.64 s.
  EXPECT_NEAR(field.added[0] - start, 0.0f, 0.015f);
  EXPECT_NEAR(field.checked[0] - start, 0.22f, 0.015f);
  EXPECT_NEAR(field.added[1] - start, 0.42f, 0.015f);
  EXPECT_NEAR(field.checked[1] - start, 0.64f, 0.015f);
  EXPECT_EQ(dropped, 2);
  EXPECT_TRUE(phase->IsOver());
  // Each bomb covers the cells under its pivots.
  for (const auto& bomb : phase->Bombs()) {
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(bomb->gameObject().activeSelf());
    EXPECT_FALSE(bomb->GetAffectedCells().empty());
  }
}

TEST_F(HeroPhaseTest, TheBombPhaseIsOverOnlyOnceEveryBombHasLanded) {
  engine::Resources::RegisterTemplate("Weapons/weaponBomb/weaponBomb", [](engine::Object& root) {
    auto* prefab = root.AddComponent<WeaponPrefab>();
    for (int i = 0; i < 2; ++i) {
      auto* c = root.AddComponent<engine::PolygonCollider2D>();
      const float x = i == 0 ? -0.6f : 0.6f;
      c->SetPoints({{x - 0.1f, 1.0f}, {x + 0.1f, 1.0f}, {x + 0.1f, 1.6f}, {x - 0.1f, 1.6f}});
      prefab->Colliders.emplace_back(c);
      // Band i owns pivots 2i and 2i + 1, the same numbering that the running counter gives in the
      // test above.
      engine::Object::Create("ExtraPivot" + std::to_string(2 * i), &root)
          ->SetLocalPosition({x, 1.05f, 0});
      engine::Object::Create("ExtraPivot" + std::to_string(2 * i + 1), &root)
          ->SetLocalPosition({x, 1.5f, 0});
    }
  });
  WeaponConfig bombRow = MakeWeaponConfig("weaponBomb", Element::None, Element::None, Element::None,
                                          0, 0, WeaponType::Bomb);
  bombRow.HpMaxBase = 10;
  Hero* hero = MakeHero(Weapon(bombRow));
  RecordingField field;
  auto* phase = hero->gameObject().AddComponent<CharacterAttackingPhaseBomb>();
  // The game events are optional, so null is passed. Init alone sets the drops going; the phase is
  // not given to the hero here.
  phase->Init(field, *hero, *shape, grid, nullptr);
  driver.RunFor(0.8);  // the second bomb is down at 0.64, the phase not over before 0.84
  EXPECT_EQ(field.checked.size(), 2u);
  EXPECT_FALSE(phase->IsOver());
  // Now at 0.86 s, past two intervals of 0.42 s.
  driver.RunFor(0.06);
  EXPECT_TRUE(phase->IsOver());
}

TEST_F(HeroPhaseTest, AGhostThatEscapesIsStruckByTheCounterAttackOfAWeaponThatCountersIt) {
  WeaponConfig lanceRow = MakeWeaponConfig("weapon06");
  lanceRow.DamageMin = lanceRow.DamageMax = 5;
  lanceRow.CanCounterGhost = true;
  Hero* hero = MakeHero(Weapon(lanceRow));
  MonsterConfig row;
  row.Id = "ghost";
  row.Name = "GHOST";
  row.HP = 50;
  row.DamageMin = row.DamageMax = 1;
  row.WeaponType = WeaponType::Melee;
  Monster* ghost = Monster::Create(row, {}, events, 1, 1);
  Place(*ghost, *grid.GetCell(2, 0));
  // The list runs out after one value, but UnitDraws goes on returning 1. The counter-attack
  // therefore does not land because of a luckier draw.
  Draws({1.0f});  // it escapes the first blow
  GivePhase<CharacterAttackingPhase>(*hero);
  hero->SetAttackTargets({ghost});
  hero->StartAttack();
  RunAttack(*hero, 0.25);  // the first jump's peak and landing
  EXPECT_TRUE(ghost->HasTeleported());
  EXPECT_EQ(ghost->CurrentCell, grid.GetCell(2, 12));
  EXPECT_EQ(ghost->HP(), 50) << "the blow that it escaped deals nothing";
  // The counter-attack follows the landing; the ghost does not escape it and the blow lands.
  RunAttack(*hero, 2.0);
  EXPECT_TRUE(hero->IsCounterAttacking());
  // One blow of 5 was dealt in total, so 50 becomes 45: the escaped blow cost nothing and the
  // counter-attack struck once.
  EXPECT_EQ(ghost->HP(), 45);
}

}  // namespace
