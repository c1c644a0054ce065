/*
 * Checks that the content the screens rely on is complete: templates that build, objects in the
 * game scene and registered clips. A field that cannot be found is reported in the log, so the
 * template tests read the fixture's log as well as the object or pointer they get back. The clip
 * checks go by name, partly from fixed lists and partly from the weapon table.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/tables/WeaponConfigs.h"
#include "screens/templates/ScreenTemplates.h"
#include "screens/templates/TemplateParts.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class ContentKitTest : public ScreensFixture {};

TEST_F(ContentKitTest, EveryTemplateBuildsWithEveryField) {
  for (std::string_view path : ScreenTemplates::kAll) {
    SCOPED_TRACE(std::string(path));
    // Cleared for each template, so that a warning counts against the path in the trace.
    log->Clear();
    engine::Object* o = engine::Resources::Instantiate(path, &canvasObject());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Warnings(), 0u) << (log->entries().empty() ? "" : log->entries()[0].text);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    driver.Step();
  }
}

TEST_F(ContentKitTest, AMissingFieldIsNamedWithItsTemplate) {
  // The root has no children, so the lookup below is bound to fail.
  engine::Object* root = engine::Object::Create("Broken", &canvasObject());
  EXPECT_EQ(
      TemplateParts::Find<engine::Image>(*root, "UI/Broken", "MainContainer/Nothing", "_titleText"),
      nullptr);
  EXPECT_TRUE(log->Contains("Failed to find '_titleText' in 'UI/Broken'"));
}

TEST_F(ContentKitTest, TheGameSceneHasItsCanvasAndTheSwitchedOffEffectImage) {
  auto* canvas = canvasObject().GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_FALSE(canvas->isWorldSpace());
  engine::Object* effects = canvasObject().FindChild("FullScreenEffects");
  ASSERT_NE(effects, nullptr);
  auto* image = effects->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color(), engine::Color::white());
  EXPECT_FALSE(image->enabled());
}

TEST_F(ContentKitTest, TheScreensClipsAreRegistered) {
  engine::ClipLibrary& clips = engine::ClipLibrary::Get();
  for (const char* name : {"buttonClicked", "coinsAdded", "key", "levelUp", "heroAttackBroken",
                           "equipWeapon", "woohoo", "hitImpact3", "bomb_explosion"})
    EXPECT_TRUE(clips.Has(name)) << name;
  std::vector<std::string> music;
  for (const auto& clip : clips.LoadAll("Music")) music.push_back(clip->name());
  // The whole list is compared, order included, so a music clip added or renamed must be changed
  // here too.
  EXPECT_EQ(music, (std::vector<std::string>{"musicBattle", "musicBattleBoss", "musicBattleLost",
                                             "musicMenu", "musicWinBattle"}));
  // The clip's name is built from the table: an Id of weapon01 needs attackweapon01.
  for (const WeaponConfig* weapon : WeaponConfigs::Instance().GetConfigs())
    EXPECT_TRUE(clips.Has("attack" + weapon->Id)) << weapon->Id;
}

}  // namespace
