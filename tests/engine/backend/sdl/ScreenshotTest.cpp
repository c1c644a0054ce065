// A real window under X (Xvfb): a small scene of sprites, text and widgets is drawn, written to a
// PNG through --screenshot's path, and pixels are checked at places the letterbox predicts.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/KeepGlDriverLoaded.h"
#include "tests/support/OwnXServer.h"

namespace engine {
namespace {

class SdlScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    KeepGlDriverLoaded();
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

// Two sprite atlas pages and text in sorting orders that take turns: A (first page) under a
// world-space label, B (second page) over the label, A again over B, a second label over that.
// Each later one must cover the earlier where they meet, whatever texture it comes from, and
// runs of one texture are one geometry call.
constexpr float kRowY = 1200;                         // the sprites' centre line
constexpr float kAx = 340, kBx = 500, kAgainX = 660;  // 200 design pixels wide each
const char* const kPageOne = "UI/atlasSun";           // drawn first: the first page
const char* const kPageTwo = "UI/atlasStone";         // first drawn after 240 others
constexpr int kFillers = 240;                         // 128-pixel pictures: a page holds 225

void BuildAtlasScene() {
  Object* cam = Object::Create("Main Camera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);  // 100 design pixels per unit
  auto sprite = [](const std::string& path, Vec2 design, int order) {
    Object* o = Object::Create(path);
    o->SetLocalPosition({(design.x - 540) / 100, (design.y - 960) / 100, 0});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(path);
    s->SetSize({2, 2});
    s->SetSortingOrder(order);
  };
  auto label = [](const char* name, Vec2 design, Vec2 size, float fontSize, const char* text,
                  int order) {
    Object* o = Object::Create(name);
    o->SetLocalPosition({(design.x - 540) / 100, (design.y - 960) / 100, 0});
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetSortingOrder(order);
    RectTransform::Of(*o)->SetSizeDelta(size);
    auto* rt = RectTransform::Create("Text", o);
    rt->Stretch();
    auto* l = rt->gameObject().AddComponent<Label>();
    l->SetText(text);
    l->SetFontSize(fontSize);
    l->SetColor(Color::white());
    l->SetAlignment(TextAnchor::MiddleCenter);
  };
  sprite(kPageOne, {kAx, kRowY}, 0);
  // Off screen, so drawn as nothing, but their pictures fill the first page.
  for (int i = 0; i < kFillers; ++i)
    sprite("Characters/filler" + std::to_string(i), {-5000, kRowY}, 1);
  label("Under", {440, 1230}, {400, 100}, 80, "HHHHH", 2);
  sprite(kPageTwo, {kBx, kRowY}, 3);
  sprite(kPageOne, {kAgainX, kRowY}, 5);
  label("Over", {680, 1130}, {300, 60}, 50, "HHH", 6);
  // A row of both pages' pictures in one order: one call per change of page, none within one.
  for (int i = 0; i < 10; ++i) sprite(kPageOne, {100 + 90.0f * i, 500}, 10);
}

TEST_F(SdlScreenshot, SpritesOfTwoAtlasPagesAndTextKeepTheirDrawOrder) {
  Engine engine;
  engine.RegisterScene("Atlases", BuildAtlasScene);
  SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.software = false;  // atlases are the GPU renderers'
  options.fitDisplay = false;
  options.audio = false;
  options.frames = 2;
  options.screenshotPath = ShotPath("atlases");
  std::filesystem::remove(options.screenshotPath);
  SdlApp app(engine, options);
  ASSERT_TRUE(app.Open());
  engine.LoadSceneNow("Atlases");
  ASSERT_EQ(app.Run(), 0);
  const SdlApp::DrawStats stats = app.drawStats();
  ASSERT_FALSE(stats.software) << "no OpenGL renderer under this X server";
  EXPECT_EQ(stats.atlasPages, 2u);
  // A, the first label's outline and face, B, A again, the second label's outline and face, the
  // row: eight runs of one texture each.
  EXPECT_EQ(stats.geometryCalls, 8);

  auto image = LoadImageFile(options.screenshotPath);
  ASSERT_TRUE(image);
  Shot shot{*image, Letterbox::Fit(540, 960)};
  const Color a = SpriteCatalogue::Describe(kPageOne).color;
  const Color b = SpriteCatalogue::Describe(kPageTwo).color;
  ASSERT_GT(std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b), 0.15f)
      << "the two pictures must be told apart";
  struct Counts {
    int white = 0, asA = 0, asB = 0, other = 0;
  };
  auto count = [&](float x0, float x1, float y0, float y1) {
    Counts c;
    auto near = [](RgbaImage::Pixel p, Color want) {
      return std::abs(p.r - std::lround(want.r * 255)) <= 3 &&
             std::abs(p.g - std::lround(want.g * 255)) <= 3 &&
             std::abs(p.b - std::lround(want.b * 255)) <= 3;
    };
    for (float x = x0; x <= x1; x += 2)
      for (float y = y0; y <= y1; y += 2) {
        const RgbaImage::Pixel p = shot.At({x, y});
        if (p.r > 230 && p.g > 230 && p.b > 230)
          ++c.white;
        else if (near(p, a))
          ++c.asA;
        else if (near(p, b))
          ++c.asB;
        else
          ++c.other;
      }
    return c;
  };
  ExpectColor(shot.At({260, kRowY}), a, "the first page's sprite alone");
  const Counts under = count(305, 395, 1190, 1270);
  EXPECT_GT(under.white, 20) << "the label shows over the sprite drawn before it";
  EXPECT_GT(under.asA, 20) << "and the sprite around its letters";
  const Counts covered = count(446, 554, 1116, 1284);
  EXPECT_EQ(covered.white + covered.asA + covered.other, 0)
      << "the second page's sprite covers the label drawn before it: " << covered.white
      << " white, " << covered.asA << " first page, " << covered.other << " other";
  const Counts again = count(576, 596, 1170, 1280);
  EXPECT_EQ(again.white + again.asB + again.other, 0)
      << "the first page's sprite drawn again covers the second's and the label: " << again.white
      << " white, " << again.asB << " second page, " << again.other << " other";
  const Counts over = count(590, 740, 1112, 1148);
  EXPECT_GT(over.white, 10) << "the last label shows over the sprite before it";
  EXPECT_GT(over.asA, 10);
  ExpectColor(shot.At({910, 500}), a, "the row's last sprite");
  std::filesystem::remove(options.screenshotPath);
}

// A PNG of w x h pixels, left half one colour and right half another, stored uncompressed.
std::string SplitPng(int w, int h, RgbaImage::Pixel left, RgbaImage::Pixel right) {
  auto be32 = [](std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
  };
  auto crc = [](const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    be32(out, crc(body));
  };
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) {
      const RgbaImage::Pixel p = x < w / 2 ? left : right;
      raw += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
              static_cast<char>(p.a)};
    }
  }
  std::string z = "\x78\x01";  // zlib, stored blocks
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);
    z += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
          static_cast<char>((~n >> 8) & 0xFF)};
    z += raw.substr(at, n);
  }
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  be32(z, b << 16 | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  be32(header, static_cast<uint32_t>(w));
  be32(header, static_cast<uint32_t>(h));
  header += {8, 6, 0, 0, 0};  // 8 bits, RGBA
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  return png;
}

// A PNG at a sprite's path replaces its placeholder on either renderer; on a GPU renderer a small
// one goes into the atlas, one larger than an atlas takes keeps a texture of its own.
TEST_F(SdlScreenshot, PngSpritesReplaceThePlaceholderAndSmallOnesShareTheAtlas) {
  const std::filesystem::path root =
      std::filesystem::path(testing::TempDir()) / ("rb_png_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Tests");
  const RgbaImage::Pixel red{220, 30, 30, 255}, blue{30, 60, 220, 255}, green{40, 200, 60, 255};
  auto write = [&](const char* name, const std::string& bytes) {
    std::FILE* f = std::fopen((root / "Tests" / name).c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  write("split.png", SplitPng(64, 64, red, blue));
  write("big.png", SplitPng(300, 300, green, green));
  const std::filesystem::path oldRoot = Resources::Root();
  Resources::SetRoot(root);
  for (const bool software : {true, false}) {
    const char* renderer = software ? "software" : "OpenGL";
    Engine engine;
    engine.RegisterScene("Png", [] {
      Object* cam = Object::Create("Main Camera");
      cam->SetLocalPosition({0, 0, -10});
      cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);
      auto sprite = [](const char* path, Vec2 world) {
        Object* o = Object::Create(path);
        o->SetLocalPosition({world.x, world.y, 0});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetSprite(path);
        s->SetSize({2, 2});
      };
      sprite("Tests/split", {0, 3});  // design (540, 1260)
      sprite("Tests/big", {0, -3});   // design (540, 660)
    });
    SdlOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.software = software;
    options.fitDisplay = false;
    options.audio = false;
    options.frames = 2;
    options.screenshotPath = ShotPath(software ? "png_sw" : "png_gl");
    SdlApp app(engine, options);
    ASSERT_TRUE(app.Open());
    engine.LoadSceneNow("Png");
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.drawStats().software, software);
    EXPECT_EQ(app.drawStats().atlasPages, software ? 0u : 1u) << renderer;
    auto image = LoadImageFile(options.screenshotPath);
    ASSERT_TRUE(image) << renderer;
    Shot shot{*image, Letterbox::Fit(540, 960)};
    auto color = [](RgbaImage::Pixel p) {
      return Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1};
    };
    ExpectColor(shot.At({480, 1260}), color(red), renderer);
    ExpectColor(shot.At({600, 1260}), color(blue), renderer);
    ExpectColor(shot.At({540, 660}), color(green), renderer);
    std::filesystem::remove(options.screenshotPath);
  }
  Resources::SetRoot(oldRoot);
  std::filesystem::remove_all(root);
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
