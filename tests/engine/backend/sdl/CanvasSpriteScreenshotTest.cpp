// A sprite below a screen-space canvas in a real window under X (Xvfb): it is drawn in the
// canvas's space (design pixels), between the canvas's own image and the image of a nested
// canvas of a higher sorting order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WindowShot.h"

namespace engine {
namespace {

class CanvasSpriteScreenshot : public WindowTest {};

// Design space; x spans: the low image 150..550, the sprite 350..650, the high image 450..850.
constexpr float kRowY = 1400;
constexpr Vec2 kLowAt{350, kRowY}, kSpriteAt{500, kRowY}, kHighAt{650, kRowY};
constexpr float kImageSize = 400, kSpriteSize = 300;
const Color kLow{0.85f, 0.15f, 0.15f, 1};
const Color kHigh{0.15f, 0.25f, 0.85f, 1};
const char* const kTile = "World/canvasTile";

RectTransform* Place(Object& parent, const char* name, Vec2 design, Vec2 size) {
  auto* rt = RectTransform::Create(name, &parent);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(design - Vec2{540, 960});  // the canvas pivot is the screen centre
  return rt;
}

void BuildScene() {
  // The camera would put a world position of (500, 1400) far off the screen.
  Object* cam = Object::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);

  Object* canvasObject = Object::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  RectTransform::Of(*canvasObject);
  Place(*canvasObject, "Low", kLowAt, {kImageSize, kImageSize})
      ->gameObject()
      .AddComponent<Image>()
      ->SetColor(kLow);
  // Sprite units are design pixels below a screen canvas.
  RectTransform* holder = Place(*canvasObject, "SpriteHolder", kSpriteAt, {10, 10});
  Object* sprite = Object::Create("Sprite", &holder->gameObject());
  auto* renderer = sprite->AddComponent<SpriteRenderer>();
  renderer->SetSprite(kTile);
  renderer->SetSize({kSpriteSize, kSpriteSize});
  renderer->SetSortingOrder(1);
  RectTransform* nested = Place(*canvasObject, "Nested", {540, 960}, {1080, 1920});
  auto* nestedCanvas = nested->gameObject().AddComponent<Canvas>();
  nestedCanvas->SetOverrideSorting(true);
  nestedCanvas->SetSortingOrder(2);
  Place(nested->gameObject(), "High", kHighAt, {kImageSize, kImageSize})
      ->gameObject()
      .AddComponent<Image>()
      ->SetColor(kHigh);
}

void ExpectColor(RgbaImage::Pixel got, Color want, const char* what) {
  auto near = [](uint8_t g, float w) {
    return std::abs(static_cast<int>(g) - static_cast<int>(std::lround(w * 255))) <= 3;
  };
  EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
      << what << ": got " << Describe(got) << ", want (" << std::lround(want.r * 255) << ", "
      << std::lround(want.g * 255) << ", " << std::lround(want.b * 255) << ")";
}

TEST_F(CanvasSpriteScreenshot, ASpriteBelowACanvasDrawsInItsSpaceBetweenItsSortingOrders) {
  Engine engine;
  engine.RegisterScene("Scene", BuildScene);
  SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  options.frames = 3;
  WindowShooter shooter(engine, options, "canvas_sprite");
  ASSERT_TRUE(shooter.Open()) << shooter.error();
  engine.LoadSceneNow("Scene");
  const std::optional<WindowShot> shot = shooter.Finish();
  ASSERT_TRUE(shot) << shooter.error();

  const Color tile = SpriteCatalogue::Describe(kTile).color;
  ExpectColor(shot->At({250, kRowY}), kLow, "the low image alone");
  ExpectColor(shot->At({400, kRowY}), tile, "the sprite over the low image");
  ExpectColor(shot->At({600, kRowY}), kHigh, "the high image over the sprite");
  ExpectColor(shot->At({400, kRowY + 180}), kLow, "the low image past the sprite's 300 pixels");
  ExpectColor(shot->At({750, kRowY}), kHigh, "the high image alone");
}

}  // namespace
}  // namespace engine
