// The board in a real window under X (Xvfb): the rings and columns, the hero at the centre and
// one figure of every monster and chest kind, written to a PNG and checked where the map puts
// them. Each figure shows its idle pose in its own skin's colour with its kind's two letters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterSkin.h"
#include "battle/FigureContent.h"
#include "battle/GridCircleRenderer.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/WindowShot.h"

namespace {

class BoardScreenshot : public engine::WindowTest {};

// 150 design pixels per map unit: the board (radius 3.5) spans 1050 of the 1080 design pixels.
constexpr float kOrthographicSize = 6.4f;
constexpr float kPixelsPerUnit = 960 / kOrthographicSize;
const engine::Color kBackground{30 / 255.0f, 36 / 255.0f, 48 / 255.0f, 1};
const engine::Color kLine{0.55f, 0.6f, 0.7f, 1};

engine::Vec2 Design(engine::Vec2 map) {
  return {540 + map.x * kPixelsPerUnit, 960 + map.y * kPixelsPerUnit};
}

engine::Vec2 Polar(float r, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  return {r * std::sin(a), r * std::cos(a)};
}

struct Placed {
  std::string id;
  engine::Vec2 pivot;  // the figure's map point
};

struct Board {
  GridCircle grid;
  CharacterEvents events;
  const WeaponConfig swordRow = MakeWeaponConfig("weapon01");
  WeaponData sword{swordRow};
  std::vector<Placed> placed;

  // The hero at the centre; the 21 monster and chest kinds in columns 0 to 20, on layers 1, 3
  // and 5 in turn so that no two touch. Columns 21 to 23 stay free for the checks of the grid.
  void Build() {
    engine::Object* camera = engine::Object::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetLocalPosition({0, 0, -20});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(kOrthographicSize);
    engine::Object::Create("Board")->AddComponent<GridCircleRenderer>();

    const auto make = [this](const std::string& id, bool hero) {
      CharacterVisual* visual = CharacterVisual::Create(id, Element::None);
      auto* figure = visual->gameObject().AddComponent<TestFigure>();
      figure->id = id;
      figure->hero = hero;
      figure->monster = !hero;
      figure->Init(*visual, events);
      return figure;
    };
    TestFigure* hero = make("hero00", true);
    hero->SetPosition(0, 0);
    hero->ChangeWeapon(&sword);
    placed.push_back({"hero00", {0, 0}});
    for (int i = 0; i < 21; ++i) {
      const std::string id(FigureContent::SkinIds[static_cast<size_t>(i) + 1]);
      Cell* cell = grid.GetCell(1 + 2 * (i % 3), i);
      TestFigure* figure = make(id, false);
      const engine::Vec3 p = cell->ToMapPos();
      figure->SetPosition(p.x, p.y);
      figure->SetCurrentCell(cell);
      placed.push_back({id, {p.x, p.y}});
    }
  }
};

struct Shot {
  engine::RgbaImage image;
  engine::Letterbox box;
  engine::RgbaImage::Pixel At(engine::Vec2 map) const {
    const engine::Vec2 p = box.DesignToPixel(Design(map));
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Whether a pixel within `radius` output pixels of the map point has the colour.
  bool Near(engine::Vec2 map, engine::Color want, int radius, int tolerance) const {
    const engine::Vec2 c = box.DesignToPixel(Design(map));
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const int x = static_cast<int>(c.x) + dx, y = static_cast<int>(c.y) + dy;
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        if (Matches(image.At(x, y), want, tolerance)) return true;
      }
    return false;
  }
  static bool Matches(engine::RgbaImage::Pixel p, engine::Color want, int tolerance) {
    auto near = [&](uint8_t got, float w) {
      return std::abs(static_cast<int>(got) - static_cast<int>(std::lround(w * 255))) <= tolerance;
    };
    return near(p.r, want.r) && near(p.g, want.g) && near(p.b, want.b);
  }
};

std::string Str(engine::RgbaImage::Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

TEST_F(BoardScreenshot, TheHeroAndEveryKindStandOnTheRingGrid) {
  engine::Engine engine;
  FigureContent::Register();
  WeaponContent::Register();
  engine::Random::InitState(17);
  Board board;
  engine.RegisterScene("Board", [&board] { board.Build(); });
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.software = true;
  options.fitDisplay = false;
  options.audio = false;
  options.frames = 3;
  options.screenshotPath = (std::filesystem::path(testing::TempDir()) /
                            ("rb_board_" + std::to_string(getpid()) + ".png"))
                               .string();
  if (const char* keep = std::getenv("RB_KEEP_SCREENSHOT")) options.screenshotPath = keep;
  std::filesystem::remove(options.screenshotPath);
  {
    engine::SdlApp app(engine, options);
    ASSERT_TRUE(app.Open()) << "no window; DISPLAY="
                            << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    engine.LoadSceneNow("Board");
    EXPECT_EQ(app.Run(), 0);
  }
  auto image = engine::LoadImageFile(options.screenshotPath);
  ASSERT_TRUE(image) << options.screenshotPath;
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);
  const Shot shot{*image, engine::Letterbox::Fit(540, 960)};
  ASSERT_EQ(board.placed.size(), 22u);

  // Every figure: its idle picture's fill below the letters, and the letters themselves.
  const float radius = FigureContent::PoseSize / 2;
  int coveredRingPoints = 0;
  for (const Placed& p : board.placed) {
    const CharacterSkin* skin = CharacterSkin::Load(CharacterVisual::GetSkinPath(p.id));
    ASSERT_NE(skin, nullptr) << p.id;
    const engine::Color fill = engine::SpriteCatalogue::Describe(skin->Idle).color;
    const engine::Vec2 centre = p.pivot + engine::Vec2{0, FigureContent::PoseHeight};
    const engine::Vec2 below = centre - engine::Vec2{0, 0.62f * radius};
    EXPECT_TRUE(Shot::Matches(shot.At(below), fill, 6))
        << p.id << ": got " << Str(shot.At(below)) << " at its fill";
    int bright = 0;
    for (float dx = -0.1f; dx <= 0.1f; dx += 0.01f)
      for (float dy = -0.06f; dy <= 0.06f; dy += 0.01f) {
        const auto px = shot.At(centre + engine::Vec2{dx, dy});
        bright += px.r > 200 && px.g > 200 && px.b > 200;
      }
    EXPECT_GT(bright, 5) << p.id << ": no letters on the figure";

    // The grid lies behind: where a ring passes under the picture, the picture shows.
    for (int ring = 0; ring < GridCircle::CircleCount; ++ring)
      for (float angle = 0; angle < 360; angle += 0.5f) {
        const engine::Vec2 q = Polar(GridCircle::GetCirclePos(ring), angle);
        const engine::Vec2 d = q - centre;
        if (d.Length() > 0.75f * radius || std::fabs(d.y) < 0.45f * radius) continue;
        ++coveredRingPoints;
        EXPECT_TRUE(Shot::Matches(shot.At(q), fill, 6))
            << p.id << ": ring " << ring << " drawn over the figure at " << angle << " degrees";
      }
  }
  EXPECT_GT(coveredRingPoints, 20) << "some figures must stand on ring lines for this to check";

  // The grid where no figure stands (columns 21 to 23): the seven rings and the column edges,
  // and the background inside a cell.
  for (int ring = 0; ring < GridCircle::CircleCount; ++ring) {
    const float r = GridCircle::GetCirclePos(ring);
    EXPECT_TRUE(shot.Near(Polar(r, 337.5f), kLine, 1, 24))
        << "ring " << ring << ": got " << Str(shot.At(Polar(r, 337.5f)));
  }
  for (float angle : {315.0f, 330.0f, 345.0f})
    for (float r : {1.0f, 2.1f, 3.3f})
      EXPECT_TRUE(shot.Near(Polar(r, angle), kLine, 1, 24))
          << "column edge at " << angle << ", radius " << r;
  EXPECT_TRUE(Shot::Matches(shot.At(Polar(1.925f, 337.5f)), kBackground, 3))
      << "inside cell (2, 22): " << Str(shot.At(Polar(1.925f, 337.5f)));
  EXPECT_TRUE(Shot::Matches(shot.At({0, 0.6f}), kBackground, 3)) << "the free ring round the hero";

  if (!std::getenv("RB_KEEP_SCREENSHOT")) std::filesystem::remove(options.screenshotPath);
}

}  // namespace
