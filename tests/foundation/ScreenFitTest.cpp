/*
 * Checks the helpers that fit the UI to a screen, swap a label's font material and draw trails
 * with a LineRenderer. The tests build small object trees, attach the component under test and
 * read back the state it changed on the rectangle, camera, label or line. Some of that state is
 * shared by the whole process, namely the device model, the UI's match value and the resource
 * root, so the tests set it before each case or put it back at the end. The trail tests also need
 * driver.Step(), because the line's points are updated as frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "foundation/utils/ScreenFit.h"
#include "foundation/utils/TrailRenderers.h"
#include "foundation/utils/Utils.h"
#include "tests/foundation/HelpersFixture.h"
#include "tests/support/TempFolder.h"

using ScreenFitTest = HelpersFixture;

TEST_F(ScreenFitTest, SafeAreaInsetsOnlyOnNotchedModels) {
  struct Case {
    const char* model;
    bool autoInit;
    engine::Vec2 min, max;
  };
  // All cases start from offsets of 5 and -5, so an untouched rectangle is easy to tell from one
  // that was inset. With the notched model the old offsets are replaced, not added to: the 5 on
  // the left becomes 0.
  const Case cases[] = {
      {"iPhone11,2", true, {0, 10}, {0, -60}},
      {"iPhone11,2", false, {5, 5}, {-5, -5}},  // not initialised by itself
      {"SM-G991B", true, {5, 5}, {-5, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // The model has to be set before the component is added, because the container applies its
    // insets while it is being added.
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
  // The model is kept outside the fixture's objects, so it is cleared for later tests.
  Utils::Devices::SetDeviceModel("");
}

TEST_F(ScreenFitTest, CanvasFitsScreensTallerThanSeventeenByNine) {
  struct Case {
    float aspect;
    bool fitted;
  };
  // 0.5294118 is 9/17, the limit itself, and it is not fitted; 0.5625 is 9/16. The limit is
  // therefore exclusive: only a narrower screen is changed.
  for (const Case c : {Case{0.45f, true}, Case{0.5294118f, false}, Case{0.5625f, false}}) {
    SCOPED_TRACE(c.aspect);
    // A fitted case leaves the shared value at 0, so it is set again for each case; otherwise the
    // next one would start from 0 instead of 0.5.
    engine::UiEventSystem::Get().SetMatchWidthOrHeight(0.5f);
    auto* camera = engine::Object::Create("camera")->AddComponent<engine::Camera>();
    camera->SetAspect(c.aspect);
    camera->SetOrthographicSize(6);
    engine::Object::Create("fit")->AddComponent<CanvasScaleSettings>(camera);
    EXPECT_EQ(engine::UiEventSystem::Get().matchWidthOrHeight(), c.fitted ? 0.0f : 0.5f);
    // The fitted size keeps the width of a 9:16 view: 7.5 * 0.45 and 6 * 0.5625 are both 3.375.
    EXPECT_EQ(camera->orthographicSize(), c.fitted ? 7.5f : 6.0f);
  }
}

// Materials are resources under "Fonts & Materials/"; a name the UI happens to know by its
// variant is no material unless the resource exists.
TEST_F(ScreenFitTest, SwapMaterialLoadsTheMaterialResourceOrClearsTheMaterial) {
  engine::testing_support::TempFolder folder;
  // The root is shared by everything that loads resources, so the old one is kept here and
  // restored on the last line of the test.
  const std::filesystem::path previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(folder.path());
  folder.Write("Fonts & Materials/FiraSans SDF - Glow.json",
               R"({"outline":true,"outlineColor":"#FF8000FF","outlineWidth":0.25,)"
               R"("faceTint":"#80808080"})");
  folder.Write("Fonts & Materials/FiraSans SDF - Plain.json", "{}");
  // Two ways to be unusable: this file is valid JSON with a value of the wrong type, and the next
  // one is not JSON at all.
  folder.Write("Fonts & Materials/FiraSans SDF - Broken.json", R"({"outlineWidth":"wide"})");
  folder.Write("Fonts & Materials/FiraSans SDF - Text.json", "not json");
  auto* label = engine::Object::Create("label")->AddComponent<engine::Label>();

  RichTextExtensions::SwapMaterial(*label, "FiraSans SDF - Glow");
  EXPECT_EQ(label->fontMaterial(), "FiraSans SDF - Glow");
  const engine::FontMaterialStyle glow = label->materialStyle();
  EXPECT_TRUE(glow.outline);
  EXPECT_EQ(glow.outlineWidth, 0.25f);
  // The hex pair 80 is 128, so the channel is 128/255, slightly more than one half.
  EXPECT_EQ(glow.outlineColor, (engine::Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(glow.faceTint, (engine::Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f}));

  RichTextExtensions::SwapMaterial(*label, "FiraSans SDF - Plain");
  EXPECT_EQ(label->fontMaterial(), "FiraSans SDF - Plain");
  // An empty JSON object is a valid material. Its fields keep their defaults, and nothing of the
  // Glow style set before remains.
  EXPECT_EQ(label->materialStyle(), engine::FontMaterialStyle{});
  EXPECT_TRUE(log->entries().empty());

  // Missing: "Outline" is a variant the UI knows, but there is no such resource.
  for (const char* missing : {"FiraSans SDF - Outline", "Nowhere", ""}) {
    // The label gets a material first, so that an empty name afterwards proves it was cleared and
    // had not simply been empty from the start.
    label->SetFontMaterial("FiraSans SDF - Glow");
    RichTextExtensions::SwapMaterial(*label, missing);
    EXPECT_EQ(label->fontMaterial(), "") << missing;
  }
  EXPECT_TRUE(log->entries().empty()) << "a missing material is no fault";
  for (const char* bad : {"FiraSans SDF - Broken", "FiraSans SDF - Text"}) {
    label->SetFontMaterial("FiraSans SDF - Glow");
    RichTextExtensions::SwapMaterial(*label, bad);
    EXPECT_EQ(label->fontMaterial(), "") << bad;
    // Unlike a missing resource, one that exists but cannot be read is logged, with its full
    // resource name.
    EXPECT_TRUE(log->ContainsSubstring(std::string("Failed to load font material 'Fonts & "
                                                   "Materials/") +
                                       bad + "'"))
        << bad;
  }
  engine::Resources::SetRoot(previousRoot);
}

// The materials the game's screens swap to ship as resources, with the look of the UI's built-in
// variants (colours within one step of 1/255).
TEST_F(ScreenFitTest, TheGamesMaterialsAreResources) {
  // Colours stored as eight-bit hex can differ from the built-in floats by rounding, hence the
  // tolerance of one step per channel.
  auto near = [](engine::Color a, engine::Color b) {
    const float step = 1 / 255.0f;
    return std::fabs(a.r - b.r) <= step && std::fabs(a.g - b.g) <= step &&
           std::fabs(a.b - b.b) <= step && std::fabs(a.a - b.a) <= step;
  };
  for (const char* variant : {"Default", "Negative", "NoOutline"}) {
    SCOPED_TRACE(variant);
    const auto style = RichTextExtensions::LoadMaterial(
        std::string("FiraSansExtraCondensed-ExtraBold SDF - ") + variant);
    // The style is dereferenced below, so the test has to stop here if the resource did not load.
    ASSERT_TRUE(style);
    const engine::FontMaterialStyle builtIn = engine::UiEventSystem::Get().FontMaterial(variant);
    EXPECT_EQ(style->outline, builtIn.outline);
    EXPECT_FLOAT_EQ(style->outlineWidth, builtIn.outlineWidth);
    EXPECT_TRUE(near(style->outlineColor, builtIn.outlineColor));
    EXPECT_TRUE(near(style->faceTint, builtIn.faceTint));
  }
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(ScreenFitTest, TrailCircleClosesItsEllipseFromTwentyDegrees) {
  engine::Object* o = engine::Object::Create("circle");
  auto* line = o->AddComponent<engine::LineRenderer>();
  auto* circle = o->AddComponent<TrailRendererCircle>();
  circle->Configure(4, 2, 1);
  driver.Step();
  // Four segments need five points: the last one repeats the first to close the ellipse.
  ASSERT_EQ(line->positionCount(), 5);
  EXPECT_FALSE(line->useWorldSpace());
  // Steps of 360 / 4 = 90 degrees from 20; 380 is 20 again after a full turn. Sine gives x and
  // cosine gives y, so the angle runs clockwise from the top, with radii 2 and 1.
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
  // The object stands away from the origin so that local and world positions of the line's points
  // differ.
  thread->SetLocalPosition({1, 0, 0});
  auto* line = thread->AddComponent<engine::LineRenderer>();
  auto* trail = thread->AddComponent<TrailRendererLine>();
  engine::Object* target = engine::Object::Create("target");
  target->SetLocalPosition({4, 5, 0});

  // Init puts both ends on the start point and hides the object, so the line has no length until
  // following begins.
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
  // The target moves while it is followed, which shows that the end is updated again on a later
  // frame and not just once at the start.
  target->SetLocalPosition({-2, 3, 0});
  driver.Step();
  EXPECT_EQ(line->GetWorldPosition(1), engine::Vec3(-2, 3, 0));
  trail->StopFollow();
  EXPECT_FALSE(thread->activeSelf());
}
