// The battle screens' operations as the battle has them until the screens put theirs in place.
#include <gtest/gtest.h>

#include "battle/BattleScreens.h"
#include "battle/PlainBattleScreens.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/RecordingBattleScreens.h"

namespace {

using PlainScreens = BattleFixture;

// Set takes ownership of the screens it is given, and null brings the plain ones back. The casts
// tell which kind is in place.
TEST_F(PlainScreens, TheScreensInPlaceServeUntilReplacedAndGoWithTheRun) {
  EXPECT_NE(dynamic_cast<PlainBattleScreens*>(&BattleScreens::Current()), nullptr);
  BattleScreens::Set(std::make_unique<RecordingBattleScreens>());
  EXPECT_NE(dynamic_cast<RecordingBattleScreens*>(&BattleScreens::Current()), nullptr);
  BattleScreens::Set(nullptr);
  EXPECT_NE(dynamic_cast<PlainBattleScreens*>(&BattleScreens::Current()), nullptr);
}

TEST_F(PlainScreens, AFollowerCopiesItsTargetsWorldPosition) {
  engine::Object* target = engine::Object::Create("Target");
  engine::Object* follower = engine::Object::Create("Follower");
  BattleScreens::Current().Follow(*follower, *target);
  // The target moves after Follow was called, so the follower can only get there by copying the
  // position during a frame.
  target->SetPosition({1, 2, 3});
  driver.Step();
  EXPECT_EQ(follower->position(), (engine::Vec3{1, 2, 3}));
  engine::Object::Destroy(target);
  driver.Step();
  driver.Step();
  EXPECT_EQ(follower->position(), (engine::Vec3{1, 2, 3})) << "nothing once the target is gone";
}

TEST_F(PlainScreens, TemplatesMakeTheBarAndTheUnderwaterShadowWhenTheyExist) {
  BattleScreens& screens = BattleScreens::Current();
  TestFigure* frog = MakeFigure("frog", Element::B);
  engine::Object& pivot = *frog->Visual()->MovingPivot;
  // Without a registered template both creators return null instead of failing, and a search for
  // the bar finds nothing.
  EXPECT_EQ(screens.CreateUnderwaterShadow(pivot, {}), nullptr);
  EXPECT_EQ(screens.CreateStatusBar(*frog, events, pivot, {0, 0.7f, 0}), nullptr);
  EXPECT_EQ(screens.FindStatusBar(frog->gameObject()), nullptr);

  // An empty builder is enough here, because the template's mere existence decides whether a
  // shadow is made.
  engine::Resources::RegisterTemplate(PlainBattleScreens::UnderwaterShadowTemplate,
                                      [](engine::Object&) {});
  // The bar also needs a CanvasGroup, as its alpha is set and read back below.
  engine::Resources::RegisterTemplate(PlainBattleScreens::StatusBarTemplate, [](engine::Object& o) {
    o.AddComponent<engine::CanvasGroup>();
  });
  engine::Object* shadow = screens.CreateUnderwaterShadow(pivot, {0, 0.1f, 0});
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->parent(), &pivot);
  EXPECT_EQ(shadow->localPosition(), (engine::Vec3{0, 0.1f, 0}));
  engine::Object* bar = screens.CreateStatusBar(*frog, events, pivot, {0, 0.7f, 0});
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->name(), PlainBattleScreens::StatusBarName);
  // The search starts at the figure although the bar hangs under its pivot, so it has to look
  // below the direct children.
  EXPECT_EQ(screens.FindStatusBar(frog->gameObject()), bar);
  screens.SetStatusBarAlpha(*bar, 0.25f);
  // 0.25 is exact in binary, so a plain equality holds.
  EXPECT_EQ(screens.GetStatusBarAlpha(*bar), 0.25f);
  // Templates last for the whole process; left in place, they would break the null checks above on
  // a repeated run.
  engine::Resources::ClearTemplates();  // the fixture registers the figure content again
}

}  // namespace
