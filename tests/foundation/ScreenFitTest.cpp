#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "foundation/utils/ScreenFit.h"
#include "foundation/utils/TrailRenderers.h"
#include "foundation/utils/Utils.h"
#include "tests/foundation/HelpersFixture.h"

using ScreenFitTest = HelpersFixture;

TEST_F(ScreenFitTest, SafeAreaInsetsOnlyOnNotchedModels) {
  struct Case {
    const char* model;
    bool autoInit;
    engine::Vec2 min, max;
  };
  const Case cases[] = {
      {"iPhone11,2", true, {0, 10}, {0, -60}},
      {"iPhone11,2", false, {5, 5}, {-5, -5}},  // not initialised by itself
      {"SM-G991B", true, {5, 5}, {-5, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Utils::Devices::SetDeviceModel(c.model);
    engine::RectTransform* parent = engine::RectTransform::Create("parent");
    parent->SetSize({1080, 1920});
    engine::RectTransform* rect = engine::RectTransform::Create("safe", &parent->gameObject());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({5, 5});
    rect->SetOffsetMax({-5, -5});
    rect->gameObject().AddComponent<SafeAreaContainer>(c.autoInit);
    EXPECT_EQ(rect->offsetMin(), c.min);
    EXPECT_EQ(rect->offsetMax(), c.max);
  }
  Utils::Devices::SetDeviceModel("");
}

TEST_F(ScreenFitTest, CanvasFitsScreensTallerThanSeventeenByNine) {
  struct Case {
    float aspect;
    bool fitted;
  };
  for (const Case c : {Case{0.45f, true}, Case{0.5294118f, false}, Case{0.5625f, false}}) {
    SCOPED_TRACE(c.aspect);
    engine::UiEventSystem::Get().SetMatchWidthOrHeight(0.5f);
    auto* camera = engine::Object::Create("camera")->AddComponent<engine::Camera>();
    camera->SetAspect(c.aspect);
    camera->SetOrthographicSize(6);
    engine::Object::Create("fit")->AddComponent<CanvasScaleSettings>(camera);
    EXPECT_EQ(engine::UiEventSystem::Get().matchWidthOrHeight(), c.fitted ? 0.0f : 0.5f);
    EXPECT_EQ(camera->orthographicSize(), c.fitted ? 7.5f : 6.0f);
  }
}

TEST_F(ScreenFitTest, SwapMaterialKeepsKnownMaterialsAndClearsOthers) {
  auto* label = engine::Object::Create("label")->AddComponent<engine::Label>();
  RichTextExtensions::SwapMaterial(*label, "FiraSans SDF - Outline");
  EXPECT_EQ(label->fontMaterial(), "FiraSans SDF - Outline");
  RichTextExtensions::SwapMaterial(*label, "FiraSans SDF - Glow");
  EXPECT_EQ(label->fontMaterial(), "");
  engine::FontMaterialStyle glow;
  glow.outline = true;
  glow.outlineWidth = 0.2f;
  engine::UiEventSystem::Get().RegisterFontMaterial("Glow", glow);
  RichTextExtensions::SwapMaterial(*label, "FiraSans SDF - Glow");
  EXPECT_EQ(label->fontMaterial(), "FiraSans SDF - Glow");
}

TEST_F(ScreenFitTest, TrailCircleClosesItsEllipseFromTwentyDegrees) {
  engine::Object* o = engine::Object::Create("circle");
  auto* line = o->AddComponent<engine::LineRenderer>();
  auto* circle = o->AddComponent<TrailRendererCircle>();
  circle->Configure(4, 2, 1);
  driver.Step();
  ASSERT_EQ(line->positionCount(), 5);
  EXPECT_FALSE(line->useWorldSpace());
  const float degrees[] = {20, 110, 200, 290, 380};
  for (int i = 0; i < 5; ++i) {
    const float a = degrees[i] * engine::Mathf::Deg2Rad;
    EXPECT_NEAR(line->GetPosition(i).x, std::sin(a) * 2, 1e-5) << i;
    EXPECT_NEAR(line->GetPosition(i).y, std::cos(a) * 1, 1e-5) << i;
    EXPECT_EQ(line->GetPosition(i).z, 0) << i;
  }
}

TEST_F(ScreenFitTest, TrailLineIsHiddenUntilItFollows) {
  engine::Object* thread = engine::Object::Create("thread");
  thread->SetLocalPosition({1, 0, 0});
  auto* line = thread->AddComponent<engine::LineRenderer>();
  auto* trail = thread->AddComponent<TrailRendererLine>();
  engine::Object* target = engine::Object::Create("target");
  target->SetLocalPosition({4, 5, 0});

  trail->Init({0, 1, 0}, target);
  EXPECT_FALSE(thread->activeSelf());
  EXPECT_FALSE(trail->IsFollowing());
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(0), engine::Vec3(0, 1, 0));
  EXPECT_EQ(line->GetPosition(1), engine::Vec3(0, 1, 0));

  trail->StartFollow();
  driver.Step();
  EXPECT_TRUE(thread->activeSelf());
  // The end meets the target where it is drawn.
  EXPECT_EQ(line->GetWorldPosition(1), engine::Vec3(4, 5, 0));
  target->SetLocalPosition({-2, 3, 0});
  driver.Step();
  EXPECT_EQ(line->GetWorldPosition(1), engine::Vec3(-2, 3, 0));
  trail->StopFollow();
  EXPECT_FALSE(thread->activeSelf());
}
