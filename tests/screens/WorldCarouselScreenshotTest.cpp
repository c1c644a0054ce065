// The world carousel in a real window under X (Xvfb): the display hero stands drawn on its page,
// disappears under a popup, and a locked world's panel writes its title.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIConfirmationPopup.h"
#include "screens/UIMenuPage.h"
#include "screens/UIWorldPage.h"
#include "screens/UIWorldSelector.h"
#include "screens/templates/MenuTemplates.h"
#include "screens/templates/ScreenTemplates.h"
#include "screens/templates/TemplateParts.h"
#include "tests/support/WindowShot.h"

namespace {

using engine::Vec2;

// A page holding the carousel that hands it its focus, as the home panel does.
class CarouselHost final : public UIMenuPage {
 public:
  void OnFocusLost() override {
    if (selector) selector->OnFocusLost();
  }
  void OnFocusGaining() override {
    if (selector) selector->OnFocusGaining();
  }
  UIWorldSelector* selector = nullptr;
};

class WorldCarouselScreenshot : public engine::WindowTest {
 protected:
  // The game in a 540 x 960 window, the carousel on a page of its own.
  bool Open(const char* name) {
    RegisterGameScenes(engine);
    engine::SdlOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.audio = false;
    options.frames = 90;
    shooter.emplace(engine, options, name);
    if (!shooter->Open()) return false;
    engine.LoadSceneNow("Boot");
    shooter->Frames(2);
    auto* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
    if (!canvas) return false;
    auto* hostRect = engine::RectTransform::Create("Home", &canvas->gameObject());
    hostRect->SetAnchors({0, 0}, {1, 1});
    hostRect->Stretch();
    host = hostRect->gameObject().AddComponent<CarouselHost>();
    engine::Object* o =
        engine::Resources::Instantiate(MenuTemplates::kWorldSelector, &hostRect->gameObject());
    host->selector = o->GetComponent<UIWorldSelector>();
    host->Show();
    shooter->Frames(3);
    return host->selector->pages().size() == 3;
  }
  // Pixels of the region (design units, y up) farther than tolerance from colour in a channel.
  static int Differing(const engine::WindowShot& shot, Vec2 from, Vec2 to, engine::Color color,
                       int tolerance) {
    int count = 0;
    for (float x = from.x; x <= to.x; x += 4)
      for (float y = from.y; y <= to.y; y += 4) {
        const engine::RgbaImage::Pixel p = shot.At({x, y});
        auto off = [&](uint8_t got, float want) {
          return std::abs(static_cast<int>(got) - static_cast<int>(std::lround(want * 255))) >
                 tolerance;
        };
        if (off(p.r, color.r) || off(p.g, color.g) || off(p.b, color.b)) ++count;
      }
    return count;
  }
  static engine::Color ColorAt(const engine::WindowShot& shot, Vec2 at) {
    const engine::RgbaImage::Pixel p = shot.At(at);
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1};
  }
  // Around the page's target, where the hero stands, and above it.
  Vec2 HeroFrom() const { return {540 - 40, 960 + target - 10}; }
  Vec2 HeroTo() const { return {540 + 40, 960 + target + 110}; }

  engine::Engine engine;
  std::optional<engine::WindowShooter> shooter;
  CarouselHost* host = nullptr;
  float target = 0;
};

TEST_F(WorldCarouselScreenshot, TheDisplayHeroIsDrawnOnItsPage) {
  ASSERT_TRUE(Open("carousel_hero")) << shooter->error();
  target = host->selector->currentPage()->TargetOffsetY();
  const std::optional<engine::WindowShot> shot = shooter->Finish();
  ASSERT_TRUE(shot) << shooter->error();
  // The page's background as drawn beside the hero, and uniform there.
  const engine::Color background = ColorAt(*shot, {300, 1060});
  EXPECT_EQ(Differing(*shot, {260, 1000}, {340, 1120}, background, 8), 0);
  EXPECT_GT(Differing(*shot, HeroFrom(), HeroTo(), background, 40), 40)
      << "at the target " << engine::Describe(shot->At({540, 960 + target + 40}));
}

TEST_F(WorldCarouselScreenshot, APopupOverThePageHidesTheHero) {
  ASSERT_TRUE(Open("carousel_popup")) << shooter->error();
  target = host->selector->currentPage()->TargetOffsetY();
  auto* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
  engine::Object* o =
      engine::Resources::Instantiate(ScreenTemplates::kConfirmationPopup, &canvas->gameObject());
  auto* popup = o->GetComponent<UIConfirmationPopup>();
  popup->Init(
      "", "", "", [] {}, false);
  popup->Show();
  const std::optional<engine::WindowShot> shot = shooter->Finish();
  ASSERT_TRUE(shot) << shooter->error();
  // The popup's plain panel covers the target; nothing of the hero is drawn over it.
  EXPECT_EQ(Differing(*shot, HeroFrom(), HeroTo(), TemplateParts::kPanelColor, 8), 0)
      << "at the target " << engine::Describe(shot->At({540, 960 + target + 40}));
}

TEST_F(WorldCarouselScreenshot, ALockedWorldsPanelWritesItsTitle) {
  ASSERT_TRUE(Open("carousel_locked")) << shooter->error();
  host->selector->selector()->JumpToPage(1);
  ASSERT_EQ(host->selector->WorldId(), "w01");
  const std::optional<engine::WindowShot> shot = shooter->Finish();
  ASSERT_TRUE(shot) << shooter->error();
  const engine::Color background = ColorAt(*shot, {140, 1350});
  // The title's line: 960 x 110 at 80 above the centre.
  EXPECT_GT(Differing(*shot, {200, 1000}, {880, 1080}, background, 60), 60)
      << engine::Describe(shot->At({540, 1040}));
  // Beside the line the page shows its background.
  EXPECT_EQ(Differing(*shot, {100, 1300}, {180, 1400}, background, 8), 0);
}

}  // namespace
