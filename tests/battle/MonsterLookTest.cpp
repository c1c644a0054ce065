// What the monsters' attacks look like: the eye turns the hero to stone with the petrified skin,
// the spider hangs on a thread from above the screen while it drops, bites and climbs back.
#include <gtest/gtest.h>

#include <string>

#include "BattleFixture.h"
#include "battle/CharacterEyeAttackingPhase.h"
#include "battle/CharacterSpiderAttackingPhase.h"
#include "battle/Monster.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/tables/MonsterConfig.h"
#include "foundation/utils/TrailRenderers.h"

namespace {

MonsterConfig Row(const char* id, WeaponType weapon) {
  MonsterConfig c;
  c.Id = id;
  c.Name = id;
  c.DamageMin = 7;
  c.DamageMax = 7;
  c.HP = 30;
  c.WeaponType = weapon;
  c.MovePatternForward = "Center";
  c.MovePatternBackward = "Back";
  c.AttackAttemptCountMax = 10;
  return c;
}

class MonsterLookTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    hero = MakeFigure("hero00", Element::None, nullptr, true);
    hero->SetPosition(0, 0);
    hero->SetHitPoints(100, 100);
  }
  Monster* Spawn(const MonsterConfig& row, int layer, int column) {
    Monster* m = Monster::Create(row, {}, events, 1, 1);
    Place(*m, *grid.GetCell(layer, column));
    return m;
  }
  static std::string IdlePose(Character& figure) {
    engine::Object* idle = figure.gameObject().Find("MovingPivot/JumpingPivot/Renderer/idle");
    return idle ? idle->GetComponent<engine::SpriteRenderer>()->sprite() : "";
  }
  TestFigure* hero = nullptr;
};

TEST_F(MonsterLookTest, ThePetrifiedHeroWearsThePetrifiedSkin) {
  EXPECT_EQ(IdlePose(*hero), "Characters/hero00/Idle/H_0");
  Monster* eye = Spawn(Row("eye", WeaponType::Ranged), 3, 0);
  auto* phase = eye->gameObject().AddComponent<CharacterEyeAttackingPhase>();
  phase->Init(*eye);
  eye->SetAttackingPhase(phase);
  eye->SetCurrentTarget(hero);
  phase->StartAttackEndPhase();
  // Still itself while it shrinks (one frame, then 0.22 s).
  driver.RunFor(0.2);
  EXPECT_EQ(IdlePose(*hero), "Characters/hero00/Idle/H_0");
  driver.RunFor(0.06);
  EXPECT_EQ(IdlePose(*hero), "Characters/HeroPetrified/Idle/H_P");
}

TEST_F(MonsterLookTest, TheSpiderHangsOnAThreadFromAboveTheScreenUntilItIsBackUp) {
  Monster* spider = Spawn(Row("spider", WeaponType::Melee), 2, 0);
  auto* phase = spider->gameObject().AddComponent<CharacterSpiderAttackingPhase>();
  phase->Init(*spider);
  spider->SetAttackingPhase(phase);
  spider->SetCurrentTarget(hero);
  phase->MoveTowardOpponent();
  // Without a camera half the screen is 5 units: the thread starts at (0, 8, -20).
  driver.RunFor(0.3);
  auto* trail = spider->gameObject().GetComponentInChildren<TrailRendererLine>(true);
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->IsFollowing()) << "shown only once the drop starts";
  driver.RunFor(0.3);  // falling
  ASSERT_TRUE(trail->IsFollowing());
  EXPECT_TRUE(trail->gameObject().activeInHierarchy());
  auto* line = trail->gameObject().GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  const engine::Vec3 top = line->GetWorldPosition(0);
  EXPECT_NEAR(top.x, 0, 1e-4);
  EXPECT_NEAR(top.y, 8, 1e-4);
  EXPECT_NEAR(top.z, -20, 1e-4);
  const engine::Vec3 end = line->GetWorldPosition(1);
  const engine::Vec3 picture = spider->Visual()->MovingPivot->position();
  EXPECT_NEAR(end.y, picture.y, 0.2f);
  EXPECT_LT(end.y, top.y);
  // Bitten at 1.05 s, climbing from 1.45 s, up at 2.1 s: the thread stays until then.
  driver.RunFor(1.3);
  EXPECT_TRUE(trail->IsFollowing());
  driver.RunFor(0.3);
  EXPECT_FALSE(trail->IsFollowing());
  EXPECT_FALSE(trail->gameObject().activeSelf());
  // The next drop takes the same thread.
  driver.RunFor(1);
  phase->MoveTowardOpponent();
  driver.RunFor(0.6);
  EXPECT_EQ(spider->gameObject().GetComponentsInChildren<TrailRendererLine>(true).size(), 1u);
  EXPECT_TRUE(trail->IsFollowing());
}

TEST_F(MonsterLookTest, TheEyesBarHoldsItsPlaceWhileItSwellsAndRejoinsThePicture) {
  // A bar of the plain screens' kind, for this test only (templates are kept per process).
  engine::Resources::RegisterTemplate("BarMonsterCanvas", [](engine::Object&) {});
  struct Unregister {
    ~Unregister() {
      engine::Resources::ClearTemplates();
      FigureContent::Register();
      WeaponContent::Register();
    }
  } unregister;
  Monster* eye = Spawn(Row("eye", WeaponType::Ranged), 3, 0);
  engine::Object* bar = eye->StatusBar();
  ASSERT_NE(bar, nullptr);
  engine::Object* picture = eye->Visual()->MovingPivot;
  ASSERT_EQ(bar->parent(), picture);
  const engine::Vec3 at = bar->position();
  eye->OnAttacking();
  // Swelling from 0.15 s, 1.25 times at 0.3 s, back by 0.8 s.
  driver.RunFor(0.3);
  EXPECT_GT(picture->localScale().x, 1.1f);
  EXPECT_EQ(bar->parent(), nullptr);
  EXPECT_EQ(bar->position(), at);
  driver.RunFor(0.6);
  EXPECT_EQ(bar->parent(), picture);
  EXPECT_NEAR(bar->localPosition().y, 0.7f, 1e-4);
  EXPECT_EQ(bar->position(), at);
}

}  // namespace
