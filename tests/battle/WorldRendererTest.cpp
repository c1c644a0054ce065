// The battle background: each world's skin template, what Init shows on normal and tall
// screens, the effects it replaces, the target's fade, and the preloading of a world's assets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/WorldAssetCaching.h"
#include "battle/WorldContent.h"
#include "battle/WorldRenderer.h"
#include "battle/WorldSkin.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/tables/WorldConfigs.h"

namespace {

// Every test gets its own engine, camera and renderer, while the sprite templates live in static
// storage that outlasts a test. That is why they are cleared both before Register() and in the
// destructor. The members are ready before the constructor body runs, so it can create objects in
// the engine at once.
class WorldRendererTest : public ::testing::Test {
 protected:
  WorldRendererTest() {
    engine::Resources::ClearTemplates();
    WorldContent::Register();
    engine::Object* cameraObject = engine::Object::Create("Main Camera");
    // IsLargeScreen() takes no camera, so the tag is what makes this one the main camera whose
    // aspect the tall screen test changes.
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    renderer = WorldContent::BuildRenderer();
  }
  ~WorldRendererTest() override { engine::Resources::ClearTemplates(); }

  engine::Object& Part(engine::SpriteRenderer* r) { return r->gameObject(); }
  // Returns the list as it is at the call, so tests ask again after each Init instead of keeping
  // an old one.
  std::vector<engine::Object*> Effects() const { return renderer->FXHolder.get()->children(); }

  // The driver holds the engine it is given, so the engine must stay declared before it; members
  // are destroyed in reverse order.
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture log;
  engine::Camera* camera = nullptr;
  WorldRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(WorldRendererTest, EveryWorldOfTheTableHasASkinOfItsOwn) {
  engine::Object::Create("Configs");
  std::vector<std::string> backgrounds;
  for (const WorldConfig* row : WorldConfigs::Instance().GetAllConfigs()) {
    const WorldSkin* skin = WorldSkin::Load("World/" + row->Id);
    ASSERT_NE(skin, nullptr) << row->Id;
    EXPECT_EQ(skin, WorldSkin::Load("World/" + row->Id)) << "built once and kept";
    EXPECT_EQ(skin->Background, "World/" + row->Id + "/Background");
    ASSERT_EQ(skin->FXs.size(), 1u);
    EXPECT_TRUE(engine::Resources::HasTemplate(skin->FXs[0].FX)) << skin->FXs[0].FX;
    // The path holds the row's id, so rows with different ids have different backgrounds; the list
    // is needed only for its length, compared with WorldIds below.
    backgrounds.push_back(skin->Background);
  }
  EXPECT_EQ(backgrounds.size(), WorldContent::WorldIds.size());
  EXPECT_EQ(WorldSkin::Load("World/w99"), nullptr);
}

TEST_F(WorldRendererTest, InitShowsTheSkinAndReplacesTheEffects) {
  renderer->Init("w00");
  EXPECT_EQ(renderer->Background.get()->sprite(), "World/w00/Background");
  EXPECT_EQ(renderer->OverlayTop.get()->sprite(), "World/w00/OverlayTop");
  EXPECT_EQ(renderer->OverlayBottom.get()->sprite(), "World/w00/OverlayBottom");
  EXPECT_FLOAT_EQ(Part(renderer->OverlayTop.get()).localPosition().y, WorldContent::OverlayPosY);
  EXPECT_FLOAT_EQ(Part(renderer->Background.get()).localScale().x, 1);
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(Effects()[0]->name(), "Ambient(Clone)");
  EXPECT_EQ(Effects()[0]->localPosition(), (engine::Vec3{2.6f, 3.9f, 0}));
  EXPECT_EQ(Effects()[0]->GetComponent<engine::SpriteRenderer>()->sprite(), "World/w00/Ambient");

  // The raw pointer serves only to compare identity before the frame ends. Whether the object
  // still lives is asked through the Ref, as the pointer may dangle after Step().
  engine::Object* old = Effects()[0];
  const engine::Ref<engine::Object> oldRef = old->ref();
  renderer->Init("w02");
  // One child already, before any step: the old effect has left the holder although its object may
  // last until the frame ends.
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_NE(Effects()[0], old);
  EXPECT_EQ(Effects()[0]->GetComponent<engine::SpriteRenderer>()->sprite(), "World/w02/Ambient");
  EXPECT_EQ(renderer->Background.get()->sprite(), "World/w02/Background");
  driver.Step();
  EXPECT_FALSE(oldRef) << "the old effect is gone by the end of the frame";

  // A missing skin changes nothing.
  renderer->Init("w99");
  EXPECT_TRUE(log->Contains("Can't load world' skin: w99"));
  EXPECT_EQ(renderer->Background.get()->sprite(), "World/w02/Background");
  // The skin has to be looked up before the old effects are removed; the other way round this
  // would be 0.
  EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(WorldRendererTest, ATallScreenGetsTheLargeLayout) {
  // 1080 / 2340 is about 0.46, below 9 / 17 (about 0.53), so the screen counts as tall. The aspect
  // is set before Init so that the layout is chosen for it.
  camera->SetAspect(1080.0f / 2340.0f);
  ASSERT_TRUE(WorldRenderer::IsLargeScreen());
  renderer->Init("w01");
  for (engine::SpriteRenderer* part :
       {renderer->Background.get(), renderer->OverlayTop.get(), renderer->OverlayBottom.get()})
    EXPECT_EQ(Part(part).localScale(), (engine::Vec3{1.3f, 1.3f, 1.3f})) << Part(part).name();
  EXPECT_FLOAT_EQ(Part(renderer->OverlayTop.get()).localPosition().y,
                  WorldContent::OverlayPosYLarge);
  // The bottom overlay mirrors the top one about the centre, hence the minus sign.
  EXPECT_FLOAT_EQ(Part(renderer->OverlayBottom.get()).localPosition().y,
                  -WorldContent::OverlayPosYLarge);
  ASSERT_EQ(Effects().size(), 1u);
  // Only the height differs from the normal layout, where w00's effect sits at 3.9.
  EXPECT_EQ(Effects()[0]->localPosition(), (engine::Vec3{2.6f, 4.8f, 0}));

  // 9 : 17 exactly is not tall.
  camera->SetAspect(0.5294118f);
  // The literal and 9.0f / 17 round to the same float, so this tests the limit itself: only a
  // smaller aspect is large.
  EXPECT_FALSE(WorldRenderer::IsLargeScreen());
}

TEST_F(WorldRendererTest, TheTargetFadesInAfterAFrame) {
  engine::SpriteRenderer* target = renderer->TargetSprite.get();
  ASSERT_FALSE(target->enabled());
  // A tint other than white, so that the red of 1 further down shows that ShowTarget() resets the
  // colour and doesn't just change alpha.
  target->SetColor({0.2f, 0.3f, 0.4f, 1});
  renderer->ShowTarget();
  // The call itself shows nothing yet; the sprite is enabled during the next step, nearly
  // transparent, so it can't flash at full strength.
  EXPECT_FALSE(target->enabled());
  driver.Step();
  EXPECT_TRUE(target->enabled());
  EXPECT_EQ(target->color().r, 1);
  EXPECT_LT(target->color().a, 0.1f);
  // The bounds leave room for the frame length: a quarter of a second on, the fade is under way
  // but not finished, and after about 0.55 s in all it must have reached exactly 1.
  driver.RunFor(0.25);
  EXPECT_GT(target->color().a, 0.3f);
  EXPECT_LT(target->color().a, 1);
  driver.RunFor(0.3);
  EXPECT_FLOAT_EQ(target->color().a, 1);
}

TEST_F(WorldRendererTest, PreloadingWarnsOncePerMissingAsset) {
  // Two of the effects exist; the monster skins are content files.
  for (const char* path : {"GameFX/FXStars", "GameFX/FXFlames"})
    engine::Resources::RegisterTemplate(path, [](engine::Object&) {});
  WorldAssetCaching::PreloadAssets("w00");
  std::vector<std::string> warnings;
  for (const auto& e : log->entries())
    if (e.level == engine::LogLevel::Warning) warnings.push_back(e.text);
  // Comparing whole vectors checks order and repeats too: a second warning for one effect, or one
  // for the two registered above, would fail.
  const std::vector<std::string> expected = {
      "Failed to preload game fx: FXHitImpact",
      "Failed to preload game fx: FXHitImpactCritical",
      "Failed to preload game fx: FXCoinsSparkling",
      "Failed to preload game fx: FXCoinsSparklingCollect",
      "Failed to preload game fx: FXStatusWeak",
      "Failed to preload game fx: FXStatusMiss",
      "Failed to preload game fx: FXStatusCritical",
      "Failed to preload game fx: FXProjectileLandWeapon03",
      "Failed to preload game fx: FXProjectileLandWeapon09",
  };
  EXPECT_EQ(warnings, expected);

  // Without clearing, entries left by w00 could satisfy or spoil the checks for the next world.
  log->Clear();
  WorldAssetCaching::PreloadAssets("w02");
  EXPECT_TRUE(log->Contains("Failed to preload game fx: FXUnderwater"));
  EXPECT_FALSE(log->ContainsSubstring("Failed to preload monster"));
  log->Clear();
  WorldAssetCaching::PreloadAssets("w07");
  // The message about the unknown world has to be the last one logged, whatever warnings come
  // before it.
  EXPECT_EQ(log->entries().back().text,
            "WorldAssetCaching is missing asset preloading for world id = w07");
}
