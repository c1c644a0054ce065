#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/WeaponShape.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "progression/WeaponContent.h"
#include "progression/WeaponPrefab.h"

namespace {

// The turn as an angle in [0, 360), whatever way the engine keeps it.
float Turned(const engine::Object& o) {
  float a = std::fmod(o.localRotation(), 360.0f);
  return a < 0 ? a + 360 : a;
}

class WeaponShapeTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    WeaponContent::Register();
    hero = MakeFigure("hero00", Element::None, nullptr, true);
    hero->SetTag("Hero");
    shapeObject = hero->gameObject().FindChild("WeaponShape");
    ASSERT_NE(shapeObject, nullptr);
    shape = shapeObject->GetComponent<WeaponShape>();
    ASSERT_NE(shape, nullptr);
  }

  // A monster standing at a map point.
  TestFigure* MonsterAt(engine::Vec2 p) {
    TestFigure* m = MakeFigure("mushroom");
    m->SetTag("Monster");
    m->SetPosition(p.x, p.y);
    shapeOf(*m)->SetActive(false);
    return m;
  }
  static engine::Object* shapeOf(Character& c) { return c.gameObject().FindChild("WeaponShape"); }
  static engine::Object* PivotOf(Character& c) { return c.gameObject().FindChild("MovingPivot"); }

  size_t EnabledColliders() const {
    size_t n = 0;
    for (auto* c : shape->GetColliders()) n += c->enabled() ? 1 : 0;
    return n;
  }

  WeaponConfig swordRow = MakeWeaponConfig("weapon01");
  WeaponConfig kunaiRow = MakeWeaponConfig("weapon09", Element::None, Element::None, Element::None,
                                           0, 0, WeaponType::Ranged);
  WeaponData sword{swordRow};
  WeaponData kunai{kunaiRow};
  TestFigure* hero = nullptr;
  engine::Object* shapeObject = nullptr;
  WeaponShape* shape = nullptr;
};

TEST_F(WeaponShapeTest, OneTurnIsAFullClockwiseTurnIn1Point2SecondsRepeatedUntilStopped) {
  shape->SetShape(sword);
  shape->StartRotation();
  EXPECT_TRUE(shape->IsActive);
  driver.RunFor(0.3);  // a quarter turn clockwise: -90
  EXPECT_NEAR(Turned(*shapeObject), 270, 2);
  // A second start while turning neither restarts the turn nor adds a tween.
  shape->StartRotation();
  driver.RunFor(0.3);
  EXPECT_NEAR(Turned(*shapeObject), 180, 2);
  driver.RunFor(0.9);  // 1.5 s: the second turn is a quarter through
  EXPECT_NEAR(Turned(*shapeObject), 270, 2);
  EXPECT_TRUE(shape->IsRotating());
  shape->StopRotation();
  EXPECT_FALSE(shape->IsRotating());
  const float stopped = Turned(*shapeObject);
  driver.RunFor(0.5);
  EXPECT_FLOAT_EQ(Turned(*shapeObject), stopped);
}

TEST_F(WeaponShapeTest, TheWeaponDecidesTheCollidersThePivotsAndTheField) {
  shape->SetShape(kunai);
  ASSERT_NE(shape->Config(), nullptr);
  EXPECT_EQ(shape->Config()->Id, "weapon09");
  // Three lines for the kunai, the fourth collider left off.
  EXPECT_EQ(EnabledColliders(), 3u);
  EXPECT_FALSE(shape->GetColliders()[3]->enabled());
  WeaponPrefab* prefab = WeaponPrefab::Load(WeaponPrefab::PathFor("weapon09"));
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(shape->GetColliders()[1]->points(), prefab->Colliders[1]->points());
  // Six launch points, each where the template puts it.
  const auto pivots = shape->GetExtraPivotPos();
  ASSERT_EQ(pivots.size(), 8u);
  const engine::Object* far = prefab->gameObject().FindChild("ExtraPivot5");
  ASSERT_NE(far, nullptr);
  EXPECT_NEAR(pivots[5].x, far->localPosition().x, 1e-4);
  EXPECT_NEAR(pivots[5].y, far->localPosition().y, 1e-4);
  EXPECT_FALSE(log->ContainsSubstring("doesn't exist on the WeaponShape"));

  // The field is hidden at first; once shown, a new weapon's field is shown too.
  ASSERT_NE(shape->ShapeField(), nullptr);
  EXPECT_FALSE(shape->ShapeField()->activeSelf());
  shape->ShowShapeField();
  engine::Object* kunaiField = shape->ShapeField();
  shape->SetShape(kunai);  // the same weapon: nothing changes
  EXPECT_EQ(shape->ShapeField(), kunaiField);
  EXPECT_TRUE(kunaiField->activeSelf());
  shape->SetShape(sword);
  EXPECT_EQ(EnabledColliders(), 1u);
  ASSERT_NE(shape->ShapeField(), nullptr);
  EXPECT_NE(shape->ShapeField(), kunaiField);
  EXPECT_TRUE(shape->ShapeField()->activeSelf());
  EXPECT_FLOAT_EQ(shape->ShapeField()->position().z, 5);
  EXPECT_EQ(shape->Config()->Id, "weapon01");
}

TEST_F(WeaponShapeTest, ATemplatePivotTheShapeLacksIsReportedAndTheOthersArePlaced) {
  engine::Resources::RegisterTemplate("Weapons/weaponX/weaponX", [](engine::Object& root) {
    auto* prefab = root.AddComponent<WeaponPrefab>();
    auto* c = root.AddComponent<engine::PolygonCollider2D>();
    c->SetPoints({{0, 1}, {1, 1}, {1, 2}});
    prefab->Colliders.emplace_back(c);
    engine::Object::Create("Nowhere", &root);
    engine::Object::Create("ExtraPivot0", &root)->SetLocalPosition({0.5f, 2.5f, 0});
  });
  WeaponConfig row = MakeWeaponConfig("weaponX");
  WeaponData odd{row};
  shape->SetShape(odd);
  EXPECT_TRUE(log->Contains(
      "The weapon prefab has a pivot that doesn't exist on the WeaponShape: Nowhere"));
  EXPECT_NEAR(shape->GetExtraPivotPos()[0].y, 2.5f, 1e-4);
  EXPECT_EQ(EnabledColliders(), 1u);
  EXPECT_EQ(shape->ShapeField(), nullptr);
}

TEST_F(WeaponShapeTest, TheShapeKeepsWhatItOverlapsAndForgetsWhatLeaves) {
  shape->SetShape(sword);
  // The sword covers layers 0 and 1 over three columns, pointing up before it turns.
  TestFigure* above = MonsterAt({0, 1.1f});
  TestFigure* below = MonsterAt({0, -1.1f});
  shape->StartRotation();
  driver.Step(2);
  auto touched = shape->GetLastTouchedObjects("Monster");
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0], PivotOf(*above));
  EXPECT_TRUE(shape->GetLastTouchedObjects("LootLife").empty());
  // The hero's own body is never a target.
  for (auto* o : shape->GetLastTouchedObjects("Hero")) EXPECT_NE(o, PivotOf(*hero));

  // Half a turn later the sword points down: the first has left, the second is in.
  driver.RunFor(0.6);
  touched = shape->GetLastTouchedObjects("Monster");
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0], PivotOf(*below));
  const auto byCollider = shape->GetLastTouchedObjectsWithColliders("Monster");
  ASSERT_EQ(byCollider.size(), 1u);
  EXPECT_EQ(byCollider.begin()->first, shape->GetColliders()[0]);
  EXPECT_EQ(byCollider.begin()->second, std::vector<engine::Object*>{PivotOf(*below)});

  // A reset while turning warns and forgets; showing the shape again finds the overlaps anew.
  shape->ResetTouchedObjects();
  EXPECT_TRUE(log->Contains(
      "ResetTouchedObjects() while the weapon is active is dangerous. Current collision will be "
      "lost..."));
  EXPECT_TRUE(shape->GetLastTouchedObjects("Monster").empty());
  shape->StopRotation();
  shape->Hide();
  shape->StartRotation();  // from the start: pointing up again
  driver.Step(1);
  touched = shape->GetLastTouchedObjects("Monster");
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0], PivotOf(*above));

  // A destroyed object is not returned.
  engine::Object::Destroy(&above->gameObject());
  driver.Step(1);
  EXPECT_TRUE(shape->GetLastTouchedObjects("Monster").empty());
}

TEST_F(WeaponShapeTest, HideSwitchesTheShapeAndItsFieldOff) {
  shape->SetShape(sword);
  shape->StartRotation();
  shape->ShowShapeField();
  shape->StopRotation();
  shape->Flash();
  driver.RunFor(0.5);
  shape->Hide();
  EXPECT_FALSE(shape->IsActive);
  EXPECT_FALSE(shape->ShapeField()->activeSelf());
  EXPECT_FALSE(shapeObject->GetComponent<engine::SpriteRenderer>()->enabled());
  log->Clear();
  shape->ResetTouchedObjects();
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
