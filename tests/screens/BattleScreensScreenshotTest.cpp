// The reveal of a reward and the battle's popups in a real window under X (Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/GameOverContinueManager.h"
#include "engine/core/Object.h"
#include "foundation/utils/Extensions.h"
#include "progression/RewardWeapon.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIMenuGameOverContinue.h"
#include "screens/UIRewardPanel.h"
#include "screens/templates/BattlePanelTemplates.h"
#include "tests/support/WindowShot.h"

namespace {

using engine::Vec2;

class BattleScreensScreenshot : public engine::WindowTest {
 protected:
  engine::SdlOptions Options(int frames) {
    engine::SdlOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.audio = false;
    options.frames = frames;
    return options;
  }
};

bool Near(engine::RgbaImage::Pixel p, engine::Color c, int tolerance) {
  auto close = [&](uint8_t got, float want) {
    return std::abs(static_cast<int>(got) - static_cast<int>(std::lround(want * 255))) <= tolerance;
  };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

// A revealed weapon that unlocked something: the background runs from "#00AC9EFF" at the
// bottom to "#08C8FFFF" at the top, and the sparks fly over the box.
TEST_F(BattleScreensScreenshot, ARevealedRewardShowsItsGradientAndSparks) {
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::WindowShooter shooter(engine, Options(150), "screens_reward_reveal");
  ASSERT_TRUE(shooter.Open()) << shooter.error();
  engine.LoadSceneNow("Boot");
  shooter.Frames(2);
  ASSERT_EQ(engine.activeSceneName(), "Game");

  UIRewardPanel* panel = UIRewardPanel::Create();
  ASSERT_NE(panel, nullptr);
  RewardWeapon reward("weapon03", 2, 1.0f);
  reward.HasUnlockedSomething = true;
  panel->Show(reward);
  // Revealed after 1.65 s of game time.
  shooter.Frames(140);
  ASSERT_TRUE(panel->isRevealed());
  const std::optional<engine::WindowShot> shot = shooter.Finish();
  ASSERT_TRUE(shot) << shooter.error();

  const engine::Color bottom = Extensions::ToColor("#00AC9EFF");
  const engine::Color top = Extensions::ToColor("#08C8FFFF");
  for (const Vec2 at : {Vec2{30, 4}, Vec2{1050, 4}}) {
    const engine::RgbaImage::Pixel p = shot->At(at);
    EXPECT_TRUE(Near(p, bottom, 8)) << "bottom edge " << engine::Describe(p);
  }
  for (const Vec2 at : {Vec2{30, 1916}, Vec2{1050, 1916}}) {
    const engine::RgbaImage::Pixel p = shot->At(at);
    EXPECT_TRUE(Near(p, top, 8)) << "top edge " << engine::Describe(p);
  }

  // Sparks: their colour over the card (570 x 750 around the box's centre, at 1.5 times).
  const engine::Color spark{1, 0.95f, 0.6f, 1};
  int sparks = 0;
  for (float y = 1020 - 375; y < 1020 + 375; y += 4)
    for (float x = 540 - 285; x < 540 + 285; x += 4)
      if (Near(shot->At({x, y}), spark, 12)) ++sparks;
  EXPECT_GT(sparks, 20);
}

// The continue offer over the battle: its price label is drawn in white on the buy button
// (560 x 160, 110 below the screen's centre), the ruby's inline picture beside the text.
TEST_F(BattleScreensScreenshot, TheContinueOfferDrawsItsPriceLabel) {
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::WindowShooter shooter(engine, Options(40), "screens_continue_offer");
  ASSERT_TRUE(shooter.Open()) << shooter.error();
  engine.LoadSceneNow("Boot");
  shooter.Frames(2);
  ASSERT_EQ(engine.activeSceneName(), "Game");
  auto* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
  ASSERT_NE(canvas, nullptr);
  engine::Object* panel = canvas->gameObject().FindChild(BattlePanelTemplates::kBattlePanelName);
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  auto* offer = panel->GetComponentInChildren<UIMenuGameOverContinue>(true);
  ASSERT_NE(offer, nullptr);
  engine::Object* owner = engine::Object::Create("GameController");
  auto* manager = owner->AddComponent<GameOverContinueManager>();
  manager->Init(nullptr, nullptr);
  offer->Init(manager);
  offer->Show();
  shooter.Frames(30);
  ASSERT_EQ(offer->priceText()->text(), "10<sprite=2> CONTINUE");
  const std::optional<engine::WindowShot> shot = shooter.Finish();
  ASSERT_TRUE(shot) << shooter.error();

  int white = 0, button = 0;
  const engine::Color green{0.20f, 0.62f, 0.30f, 1};
  for (float y = 850 - 70; y < 850 + 70; y += 2)
    for (float x = 540 - 270; x < 540 + 270; x += 2) {
      const engine::RgbaImage::Pixel p = shot->At({x, y});
      if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
      if (Near(p, green, 6)) ++button;
    }
  EXPECT_GT(button, 2000) << "the buy button's fill";
  EXPECT_GT(white, 150) << "the price text's glyphs";
}

}  // namespace
