// The first and the last world's skins side by side in a real window under X (Xvfb): each
// background and overlay shows in its own colour, so the worlds tell apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/WorldContent.h"
#include "battle/WorldRenderer.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "tests/support/WindowShot.h"

namespace {

class WorldScreenshot : public engine::WindowTest {};

// 150 design pixels per map unit; each world is drawn at half size, one per half of the view.
constexpr float kOrthographicSize = 6.4f;
constexpr float kPixelsPerUnit = 960 / kOrthographicSize;
constexpr float kHalf = 0.5f;
constexpr float kOffsetX = WorldContent::BackgroundWidth * kHalf / 2;

engine::Vec2 Design(engine::Vec2 map) {
  return {540 + map.x * kPixelsPerUnit, 960 + map.y * kPixelsPerUnit};
}

bool Matches(engine::RgbaImage::Pixel p, engine::Color want, int tolerance) {
  auto near = [&](uint8_t got, float w) {
    return std::abs(static_cast<int>(got) - static_cast<int>(std::lround(w * 255))) <= tolerance;
  };
  return near(p.r, want.r) && near(p.g, want.g) && near(p.b, want.b);
}

std::string Str(engine::RgbaImage::Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

float Distance(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

TEST_F(WorldScreenshot, TheFirstAndTheLastWorldLookApart) {
  engine::Resources::ClearTemplates();
  engine::Engine engine;
  WorldContent::Register();
  const std::string first(WorldContent::WorldIds.front());
  const std::string last(WorldContent::WorldIds.back());
  engine.RegisterScene("Worlds", [&] {
    engine::Object* camera = engine::Object::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetLocalPosition({0, 0, -20});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(kOrthographicSize);
    for (const auto& [id, x] : {std::pair{first, -kOffsetX}, std::pair{last, kOffsetX}}) {
      WorldRenderer* renderer = WorldContent::BuildRenderer();
      renderer->gameObject().SetLocalPosition({x, 0, 0});
      renderer->gameObject().SetLocalScale({kHalf, kHalf, 1});
      renderer->Init(id);
    }
  });
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.software = true;
  options.fitDisplay = false;
  options.audio = false;
  options.frames = 3;
  options.screenshotPath = (std::filesystem::path(testing::TempDir()) /
                            ("rb_worlds_" + std::to_string(getpid()) + ".png"))
                               .string();
  if (const char* keep = std::getenv("RB_KEEP_SCREENSHOT")) options.screenshotPath = keep;
  std::filesystem::remove(options.screenshotPath);
  {
    engine::SdlApp app(engine, options);
    ASSERT_TRUE(app.Open()) << "no window; DISPLAY="
                            << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    engine.LoadSceneNow("Worlds");
    EXPECT_EQ(app.Run(), 0);
  }
  auto image = engine::LoadImageFile(options.screenshotPath);
  ASSERT_TRUE(image) << options.screenshotPath;
  const engine::Letterbox box = engine::Letterbox::Fit(540, 960);
  auto at = [&](engine::Vec2 map) {
    const engine::Vec2 p = box.DesignToPixel(Design(map));
    return image->At(static_cast<int>(p.x), static_cast<int>(p.y));
  };

  // Each part where nothing else covers it: the background's middle, the overlays' far corner
  // (the ambient effect sits in the top corner towards the middle of each half).
  const float overlayY = WorldContent::OverlayPosY * kHalf;
  struct Probe {
    const char* part;
    float dx, y;
  };
  const Probe probes[] = {{"Background", 0, -0.8f},
                          {"OverlayTop", -0.6f, overlayY},
                          {"OverlayBottom", 0.6f, -overlayY}};
  for (const auto& [id, x] : {std::pair{first, -kOffsetX}, std::pair{last, kOffsetX}})
    for (const Probe& p : probes) {
      const engine::Color want =
          engine::SpriteCatalogue::Describe("World/" + id + "/" + p.part).color;
      const auto got = at({x + p.dx, p.y});
      EXPECT_TRUE(Matches(got, want, 6)) << id << " " << p.part << ": got " << Str(got);
    }
  const engine::Color a = engine::SpriteCatalogue::Describe("World/" + first + "/Background").color;
  const engine::Color b = engine::SpriteCatalogue::Describe("World/" + last + "/Background").color;
  // World art is muted (it lies behind the figures); its hue is what tells the worlds apart.
  EXPECT_GT(Distance(a, b), 0.06f) << "the two backgrounds must differ visibly";

  if (!std::getenv("RB_KEEP_SCREENSHOT")) std::filesystem::remove(options.screenshotPath);
  engine::Resources::ClearTemplates();
}

}  // namespace
