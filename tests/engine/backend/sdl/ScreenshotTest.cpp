// A real window under X (Xvfb): a small scene of sprites, text and widgets is drawn, written to a
// PNG through --screenshot's path, and pixels are checked at places the letterbox predicts.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/OwnXServer.h"

namespace engine {
namespace {

class SdlScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return;
    server_ = new OwnXServer();
    std::string error;
    if (!server_->Start(error)) setupError_ = error;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!setupError_.empty()) GTEST_FAIL() << setupError_;
  }

  static std::string ShotPath(const char* name) {
    return (std::filesystem::path(testing::TempDir()) /
            (std::string("rb_sdl_") + name + "_" + std::to_string(getpid()) + ".png"))
        .string();
  }

  static inline OwnXServer* server_ = nullptr;
  static inline std::string setupError_;
};

// Design-space layout of the scene, shared by the builder and the checks.
constexpr Vec2 kSpriteAt{240, 1460};   // a World/ sprite, no glyph: its fill colour shows
constexpr Vec2 kOverlapAt{400, 1460};  // where a higher sorting order covers a lower one
constexpr Vec2 kButtonAt{540, 500};    // a blue button, its label above the centre
constexpr Vec2 kButtonSize{400, 200};
constexpr Vec2 kLabelAt{540, 1000};  // white text on a black panel
constexpr Vec2 kLabelSize{800, 200};
constexpr Vec2 kMaskAt{880, 300};  // a 100 x 100 mask over a 300 x 300 green child
const Color kButtonColor{0.1f, 0.3f, 0.9f, 1};
const char* const kTile = "World/testTile";
const char* const kCover = "GameFX/testCover";  // a round glow: no glyph at its centre

RectTransform* MakeRect(Object& parent, const char* name, Vec2 designCenter, Vec2 size) {
  auto* rt = RectTransform::Create(name, &parent);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(designCenter - Vec2{540, 960});  // the canvas pivot is the screen centre
  return rt;
}

void BuildScene() {
  Object* cam = Object::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);  // 100 design pixels per unit

  auto sprite = [](const char* path, Vec2 design, int order) {
    Object* o = Object::Create(path);
    o->SetLocalPosition({(design.x - 540) / 100, (design.y - 960) / 100, 0});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(path);
    s->SetSize({2, 2});
    s->SetSortingOrder(order);
    return s;
  };
  // Design x: the tile spans 140..340, a second tile 240..440 and the cover (order 1) 340..540,
  // drawn before the second tile, so only sorting order can put it on top in 340..440.
  sprite(kTile, kSpriteAt, 0);
  sprite(kCover, kSpriteAt + Vec2{200, 0}, 1);
  sprite(kTile, kSpriteAt + Vec2{100, 0}, 0);

  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform::Of(*canvas);

  auto* panel =
      MakeRect(*canvas, "Panel", kLabelAt, kLabelSize)->gameObject().AddComponent<Image>();
  panel->SetColor(Color::black());
  auto* text = RectTransform::Create("Text", &panel->gameObject());
  text->SetSizeDelta(kLabelSize);
  auto* label = text->gameObject().AddComponent<Label>();
  label->SetText("HELLO");
  label->SetFontSize(150);
  label->SetColor(Color::white());
  label->SetAlignment(TextAnchor::MiddleCenter);

  auto* buttonImage =
      MakeRect(*canvas, "Button", kButtonAt, kButtonSize)->gameObject().AddComponent<Image>();
  buttonImage->SetColor(kButtonColor);
  buttonImage->gameObject().AddComponent<Button>();
  auto* caption = RectTransform::Create("Text", &buttonImage->gameObject());
  caption->SetSizeDelta({380, 60});
  caption->SetAnchoredPosition({0, 60});
  auto* captionLabel = caption->gameObject().AddComponent<Label>();
  captionLabel->SetText("OK");
  captionLabel->SetFontSize(48);

  auto* mask = MakeRect(*canvas, "Mask", kMaskAt, {100, 100});
  mask->gameObject().AddComponent<RectMask>();
  auto* inside = RectTransform::Create("Content", &mask->gameObject());
  inside->SetSizeDelta({300, 300});
  inside->gameObject().AddComponent<Image>()->SetColor(Color::green());
}

struct Shot {
  RgbaImage image;
  Letterbox box;
  RgbaImage::Pixel At(Vec2 design) const {
    const Vec2 p = box.DesignToPixel(design);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

std::string Str(RgbaImage::Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
         ", " + std::to_string(p.a) + ")";
}

void ExpectColor(RgbaImage::Pixel got, Color want, const char* what, int tolerance = 3) {
  auto near = [&](uint8_t g, float w) {
    return std::abs(static_cast<int>(g) - static_cast<int>(std::lround(w * 255))) <= tolerance;
  };
  EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
      << what << ": got " << Str(got) << ", want (" << std::lround(want.r * 255) << ", "
      << std::lround(want.g * 255) << ", " << std::lround(want.b * 255) << ")";
}

const Color kBackground{30 / 255.0f, 36 / 255.0f, 48 / 255.0f, 1};

TEST_F(SdlScreenshot, DrawsSpritesTextAndWidgetsWhereTheLetterboxPutsThem) {
  Engine engine;
  engine.RegisterScene("Screenshot", BuildScene);
  SdlOptions options;
  options.windowWidth = 600;  // wider than the design: 30-pixel bars left and right
  options.windowHeight = 960;
  options.software = true;
  options.fitDisplay = false;
  options.frames = 3;
  options.screenshotPath = ShotPath("scene");
  std::filesystem::remove(options.screenshotPath);

  int exitCode = -1;
  {
    SdlApp app(engine, options);
    ASSERT_TRUE(app.Open()) << "no window; DISPLAY="
                            << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    engine.LoadSceneNow("Screenshot");
    exitCode = app.Run();
    EXPECT_EQ(app.framesRun(), 3);
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(engine.isShutDown()) << "the last frame quits the engine";

  auto image = LoadImageFile(options.screenshotPath);
  ASSERT_TRUE(image) << options.screenshotPath;
  ASSERT_EQ(image->width, 600);
  ASSERT_EQ(image->height, 960);
  Shot shot{*image, Letterbox::Fit(600, 960)};
  ASSERT_FLOAT_EQ(shot.box.x, 30);

  // Bars, and the empty design area.
  ExpectColor(image->At(5, 480), Color::black(), "left bar");
  ExpectColor(image->At(595, 480), Color::black(), "right bar");
  ExpectColor(shot.At({100, 1800}), kBackground, "empty design area");

  // Sprites: the catalogue's colour at the tile's centre, the higher order on top where they meet.
  const Color tile = SpriteCatalogue::Describe(kTile).color;
  const Color cover = SpriteCatalogue::Describe(kCover).color;
  ASSERT_GT(std::fabs(tile.r - cover.r) + std::fabs(tile.g - cover.g) + std::fabs(tile.b - cover.b),
            0.3f)
      << "the two sprites must be told apart";
  ExpectColor(shot.At(kSpriteAt - Vec2{40, 0}), tile, "sprite fill");
  ExpectColor(shot.At(kOverlapAt + Vec2{20, 0}), cover, "higher sorting order on top");

  // The button's own colour away from its caption.
  ExpectColor(shot.At(kButtonAt - Vec2{0, 60}), kButtonColor, "button");

  // Text: inside the label some pixels are white glyphs, and some remain the black panel.
  int bright = 0, dark = 0;
  for (float x = kLabelAt.x - 300; x <= kLabelAt.x + 300; x += 4)
    for (float y = kLabelAt.y - 60; y <= kLabelAt.y + 60; y += 4) {
      const auto p = shot.At({x, y});
      if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
      if (p.r < 30 && p.g < 30 && p.b < 30) ++dark;
    }
  EXPECT_GT(bright, 50) << "no text drawn; dark " << dark;
  EXPECT_GT(dark, 50) << "text covers the whole panel; bright " << bright;
  ExpectColor(shot.At(kLabelAt + Vec2{380, 0}), Color::black(), "panel right of the text");

  // The mask: its child shows inside it, and not past its edge.
  ExpectColor(shot.At(kMaskAt), Color::green(), "inside the mask");
  ExpectColor(shot.At(kMaskAt + Vec2{100, 0}), kBackground, "clipped by the mask");

  std::filesystem::remove(options.screenshotPath);
}

TEST_F(SdlScreenshot, RefusesToWriteAScreenshotItCannotWrite) {
  Engine engine;
  engine.RegisterScene("Screenshot", BuildScene);
  SdlOptions options;
  options.windowWidth = 270;
  options.windowHeight = 480;
  options.software = true;
  options.fitDisplay = false;
  options.audio = false;
  options.frames = 1;
  options.screenshotPath = "/nonexistent-folder/shot.png";
  ScopedLogCapture log;
  SdlApp app(engine, options);
  ASSERT_TRUE(app.Open());
  engine.LoadSceneNow("Screenshot");
  EXPECT_EQ(app.Run(), 1) << "a failed screenshot is no success";
  EXPECT_TRUE(log->ContainsSubstring("Failed to write screenshot '/nonexistent-folder/shot.png'"));
}

TEST_F(SdlScreenshot, AScreenshotThatCannotBeStoredFailsTheRun) {
  for (const char* path : {"/dev/full", "/nonexistent-folder/shot.png"}) {
    SCOPED_TRACE(path);
    Engine engine;
    engine.RegisterScene("Screenshot", BuildScene);
    SdlOptions options;
    options.windowWidth = 270;
    options.windowHeight = 480;
    options.software = true;
    options.fitDisplay = false;
    options.audio = false;
    options.frames = 2;
    options.screenshotPath = path;
    ScopedLogCapture log;
    SdlApp app(engine, options);
    ASSERT_TRUE(app.Open());
    engine.LoadSceneNow("Screenshot");
    EXPECT_EQ(app.Run(), 1) << "a screenshot that was not written is no success";
    EXPECT_FALSE(log->ContainsSubstring("Wrote screenshot"));
    EXPECT_TRUE(log->ContainsSubstring("Failed to write screenshot '" + std::string(path) + "': "));
  }
  ScopedLogCapture log;
  {
    Engine engine;
    engine.RegisterScene("Screenshot", BuildScene);
    SdlOptions options;
    options.windowWidth = 270;
    options.windowHeight = 480;
    options.software = true;
    options.fitDisplay = false;
    options.audio = false;
    options.frames = 1;
    options.screenshotPath = "/dev/full";
    SdlApp app(engine, options);
    ASSERT_TRUE(app.Open());
    engine.LoadSceneNow("Screenshot");
    app.Run();
  }
  EXPECT_TRUE(log->Contains("Failed to write screenshot '/dev/full': No space left on device"));
}

// Ends a run the way a player or the game does: the window's close button (SDL_QUIT, which the
// back end reads before the next frame), or Application::Quit during a frame.
class EndsTheRun final : public Component {
 public:
  EndsTheRun(int frame, bool closeWindow) : frame_(frame), closeWindow_(closeWindow) {}
  void Update() override {
    if (Time::frameCount() != frame_) return;
    if (closeWindow_) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    } else {
      Application::Quit();
    }
  }

 private:
  int frame_;
  bool closeWindow_;
};

TEST_F(SdlScreenshot, WithoutAFrameCountTheLastFrameIsWrittenWhenTheRunEnds) {
  for (const bool closeWindow : {true, false}) {
    SCOPED_TRACE(closeWindow ? "window closed" : "game quit");
    Engine engine;
    engine.RegisterScene("Screenshot", [closeWindow] {
      BuildScene();
      Object::Create("ender")->AddComponent<EndsTheRun>(4, closeWindow);
    });
    SdlOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.software = true;
    options.fitDisplay = false;
    options.audio = false;
    options.screenshotPath = ShotPath(closeWindow ? "closed" : "quit");
    std::filesystem::remove(options.screenshotPath);
    int exitCode = -1;
    {
      SdlApp app(engine, options);
      ASSERT_TRUE(app.Open());
      engine.LoadSceneNow("Screenshot");
      exitCode = app.Run();
      EXPECT_EQ(app.framesRun(), 4);
    }
    EXPECT_EQ(exitCode, 0);
    auto image = LoadImageFile(options.screenshotPath);
    ASSERT_TRUE(image) << "no screenshot at " << options.screenshotPath;
    Shot shot{*image, Letterbox::Fit(540, 960)};
    ExpectColor(shot.At(kButtonAt - Vec2{0, 60}), kButtonColor, "the scene, not an empty buffer");
    ExpectColor(shot.At(kMaskAt), Color::green(), "inside the mask");
    std::filesystem::remove(options.screenshotPath);
  }
}

}  // namespace
}  // namespace engine
