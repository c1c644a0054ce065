// The collection and shop pages in a real window under X (Xvfb): the weapons page of a new
// profile shows a locked box's grey, the short slot's own background and its range gradient.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "foundation/App.h"
#include "foundation/utils/Extensions.h"
#include "progression/Player.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIShopPanel.h"
#include "screens/UIShopPanelBoxChest.h"
#include "screens/UIWeaponsPanel.h"
#include "screens/UIWeaponsPanelBox.h"
#include "screens/templates/PageTemplates.h"
#include "screens/templates/ShopTemplates.h"
#include "tests/support/WindowShot.h"

namespace {

using engine::Color;
using engine::Vec2;

class PagesScreenshot : public engine::WindowTest {
 protected:
  // Boots into "Game" in a 540 x 960 window.
  bool Boot(engine::Engine& engine, const char* name) {
    RegisterGameScenes(engine);
    engine::SdlOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.audio = false;
    options.frames = 60;
    shooter = std::make_unique<engine::WindowShooter>(engine, options, name);
    if (!shooter->Open()) return false;
    engine.LoadSceneNow("Boot");
    shooter->Frames(2);
    canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
    return engine.activeSceneName() == "Game" && canvas;
  }

  std::unique_ptr<engine::WindowShooter> shooter;
  UIAppCanvas* canvas = nullptr;
};

// A point of the box, from its centre, in design coordinates (origin bottom left).
Vec2 At(engine::Object& box, Vec2 offset) {
  auto* rt = box.GetComponent<engine::RectTransform>();
  return rt->canvasMatrix().Apply(rt->rect().center() + offset);
}

::testing::AssertionResult Near(engine::RgbaImage::Pixel got, Color want, int tolerance) {
  const int w[] = {static_cast<int>(std::lround(want.r * 255)),
                   static_cast<int>(std::lround(want.g * 255)),
                   static_cast<int>(std::lround(want.b * 255))};
  const int g[] = {got.r, got.g, got.b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(g[i] - w[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "pixel " << engine::Describe(got) << ", want (" << w[0] << ", " << w[1] << ", "
             << w[2] << ") ± " << tolerance;
  return ::testing::AssertionSuccess();
}

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

TEST_F(PagesScreenshot, TheWeaponsPageShowsLockedBoxesAndTheShortSlot) {
  engine::Engine engine;
  ASSERT_TRUE(Boot(engine, "pages_weapons")) << shooter->error();
  engine::Object* o =
      engine::Resources::Instantiate(PageTemplates::kWeaponsPanel, &canvas->gameObject());
  ASSERT_NE(o, nullptr);
  auto* page = o->GetComponent<UIWeaponsPanel>();
  page->Show();
  shooter->Frames(40);  // the page has slid in
  engine::UiEventSystem::Get().UpdateLayout();
  UIWeaponsPanelBox* locked = page->box(1, "weapon02");
  UIWeaponsPanelBox* slot = page->slot(0);
  ASSERT_NE(locked, nullptr);
  ASSERT_FALSE(slot->IsEmpty());
  // Clear of every label and picture: the left margin beside the gradient, and the gradient's
  // left part near its bottom and top edges (it runs 220 high from 35 below the centre).
  const Vec2 lockedBackground = At(locked->gameObject(), {-143, 0});
  const Vec2 slotBackground = At(slot->gameObject(), {-143, 0});
  const Vec2 gradientBottom = At(slot->gameObject(), {-105, -30});
  const Vec2 gradientTop = At(slot->gameObject(), {-105, 180});

  const std::optional<engine::WindowShot> shot = shooter->Finish();
  ASSERT_TRUE(shot) << shooter->error();
  EXPECT_TRUE(Near(shot->At(lockedBackground), Extensions::ToColor("#C5C5C5"), 4));
  EXPECT_TRUE(Near(shot->At(slotBackground), {49 / 255.f, 74 / 255.f, 87 / 255.f, 1}, 4));
  const Color from = Extensions::ToColor("#de742d"), to = Extensions::ToColor("#f7c740");
  EXPECT_TRUE(Near(shot->At(gradientBottom), Lerp(from, to, 5.f / 220), 6));
  EXPECT_TRUE(Near(shot->At(gradientTop), Lerp(from, to, 215.f / 220), 6));
}

TEST_F(PagesScreenshot, TheShopShowsBothChestTilesWithTheirPictures) {
  engine::Engine engine;
  ASSERT_TRUE(Boot(engine, "pages_shop")) << shooter->error();
  engine::Object* o =
      engine::Resources::Instantiate(ShopTemplates::kShopPanel, &canvas->gameObject());
  ASSERT_NE(o, nullptr);
  auto* shop = o->GetComponent<UIShopPanel>();
  shop->Init(App::Instance().Player()->ChestManager());
  shop->Show();
  shooter->Frames(40);
  engine::UiEventSystem::Get().UpdateLayout();
  struct Tile {
    UIShopPanelBoxChest* tile;
    const char* picture;
    Vec2 at;
  };
  Tile tiles[] = {{shop->chestPremium1(), "UI/UI_shop_chest02", {}},
                  {shop->chestPremium2(), "UI/UI_shop_chest03", {}}};
  for (Tile& t : tiles) {
    ASSERT_NE(t.tile, nullptr);
    t.at = At(t.tile->productImage()->gameObject(), {0, 0});
  }
  const std::optional<engine::WindowShot> shot = shooter->Finish();
  ASSERT_TRUE(shot) << shooter->error();
  for (const Tile& t : tiles)
    EXPECT_TRUE(Near(shot->At(t.at), engine::SpriteCatalogue::Describe(t.picture).color, 4))
        << t.picture;
  // Two different pictures: the check above cannot pass with one colour for both.
  const Color a = engine::SpriteCatalogue::Describe("UI/UI_shop_chest02").color;
  const Color b = engine::SpriteCatalogue::Describe("UI/UI_shop_chest03").color;
  EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.1f);
}

}  // namespace
