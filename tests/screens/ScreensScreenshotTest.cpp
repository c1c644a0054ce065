// The generic popup over a page in a real window under X (Xvfb): the mask darkens the page to
// 15 % and the negative confirm button shows its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIConfirmationPopup.h"
#include "screens/UIMenuPage.h"
#include "screens/templates/ScreenTemplates.h"
#include "tests/support/WindowShot.h"

namespace {

using engine::Vec2;

class ScreensScreenshot : public engine::WindowTest {};

// Only red and green are measured further down. Masked to 15 %, blue (0.2 x 255 = 51) would be
// near 8, where one level of rounding already moves the result by 2 points.
constexpr engine::Color kPageColor{0.9f, 0.5f, 0.2f, 1};
// In the shot's coordinates the screen centre is (540, 960) although the window is half that size,
// and y grows upwards, so this point is 220 below the top edge.
constexpr Vec2 kPageAt{100, 1700};  // outside the popup's panel
// The confirm button: 480 x 150, 265 below the screen centre; its label sits in the middle.
constexpr Vec2 kConfirmClearOfLabel{540 - 180, 960 - 265};

TEST_F(ScreensScreenshot, APopupMasksThePageAndShowsItsNegativeButton) {
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  options.frames = 60;
  engine::WindowShooter shooter(engine, options, "screens_popup");
  ASSERT_TRUE(shooter.Open()) << shooter.error();
  engine.LoadSceneNow("Boot");
  // The boot scene hands over to "Game" within these frames; the canvas looked up below belongs to
  // that scene.
  shooter.Frames(2);
  ASSERT_EQ(engine.activeSceneName(), "Game");
  auto* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
  ASSERT_NE(canvas, nullptr);

  // A page filling the screen with one colour, then the popup over it.
  auto* pageRect = engine::RectTransform::Create("Page", &canvas->gameObject());
  pageRect->SetAnchors({0, 0}, {1, 1});
  pageRect->Stretch();
  auto* content = engine::RectTransform::Create("MainContainer", &pageRect->gameObject());
  content->SetAnchors({0, 0}, {1, 1});
  content->Stretch();
  content->gameObject().AddComponent<engine::Image>()->SetColor(kPageColor);
  auto* page = pageRect->gameObject().AddComponent<UIMenuPage>();
  page->Show();
  engine::Object* o =
      engine::Resources::Instantiate(ScreenTemplates::kConfirmationPopup, &canvas->gameObject());
  ASSERT_NE(o, nullptr);
  auto* popup = o->GetComponent<UIConfirmationPopup>();
  // The closing true asks for the negative look, which is why the button is compared with the red
  // picture below. The callback is empty because nothing is pressed.
  popup->Init(
      "RESET", "Start again from the beginning?", "YES", [] {}, true);
  // Shown after the page, so that the popup's mask lies over it.
  popup->Show();

  const std::optional<engine::WindowShot> shot = shooter.Finish();
  ASSERT_TRUE(shot) << shooter.error();

  const engine::RgbaImage::Pixel masked = shot->At(kPageAt);
  // The share of the unmasked channel that is left, in percent: for red 0.9 x 255 = 229.5, so a
  // pixel value of 34 gives 14.8. The tolerance of 3 points is about 7 levels for red and 4 for
  // green.
  auto percent = [](uint8_t got, float unmasked) { return 100.0 * got / (unmasked * 255.0); };
  for (const auto& [got, unmasked] :
       {std::pair{masked.r, kPageColor.r}, std::pair{masked.g, kPageColor.g}})
    EXPECT_NEAR(percent(got, unmasked), 15, 3) << "masked page pixel " << engine::Describe(masked);

  // The wanted colour comes from the catalogue, so a changed button colour needs no change here.
  const engine::Color red = engine::SpriteCatalogue::Describe("UI/btn_red").color;
  // The point is (360, 695). The button spans x from 300 to 780, so this is 60 inside its left
  // edge and at half its height, away from the label.
  const engine::RgbaImage::Pixel button = shot->At(kConfirmClearOfLabel);
  // Allows 3 levels of 255 either way: a wanted 0.5 rounds to 128 and accepts 125 to 131.
  auto near = [](uint8_t got, float want) {
    return std::abs(static_cast<int>(got) - static_cast<int>(std::lround(want * 255))) <= 3;
  };
  EXPECT_TRUE(near(button.r, red.r) && near(button.g, red.g) && near(button.b, red.b))
      << "confirm button " << engine::Describe(button) << ", want (" << std::lround(red.r * 255)
      << ", " << std::lround(red.g * 255) << ", " << std::lround(red.b * 255) << ")";
}

}  // namespace
