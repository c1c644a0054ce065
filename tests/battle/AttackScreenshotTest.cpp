// A hero's attack in a real window under X (Xvfb): the weapon shape turned part of the way round
// and a target sign over the monster it covers, written to a PNG and checked where the map puts
// them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/CharacterAttackingPhase.h"
#include "battle/FigureContent.h"
#include "battle/GridCircleRenderer.h"
#include "battle/MovingPivot.h"
#include "battle/WeaponShape.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "progression/WeaponContent.h"
#include "progression/WeaponPrefab.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/WindowShot.h"

namespace {

class AttackScreenshot : public engine::WindowTest {};

constexpr float kOrthographicSize = 6.4f;
constexpr float kPixelsPerUnit = 960 / kOrthographicSize;

engine::Vec2 Design(engine::Vec2 map) {
  return {540 + map.x * kPixelsPerUnit, 960 + map.y * kPixelsPerUnit};
}

// Notes the shape's turn every frame, while the scene still stands.
class ShapeWatch final : public engine::Component {
 public:
  ShapeWatch(WeaponShape& shape, float& turned, bool& rotating)
      : _shape(&shape), _turned(turned), _rotating(rotating) {}
  void LateUpdate() override {
    if (WeaponShape* s = _shape.get()) {
      _turned = s->gameObject().localRotation();
      _rotating = s->IsRotating();
    }
  }

 private:
  engine::Ref<WeaponShape> _shape;
  float& _turned;
  bool& _rotating;
};

struct Scene {
  GridCircle grid;
  CharacterEvents events;
  const WeaponConfig swordRow = MakeWeaponConfig("weapon01");
  WeaponData sword{swordRow};
  WeaponShape* shape = nullptr;
  TestFigure* monster = nullptr;
  engine::Vec2 monsterAt{0, 1.25f};
  float turned = 0;
  bool rotating = false;

  void Build() {
    engine::Object* camera = engine::Object::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetLocalPosition({0, 0, -20});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(kOrthographicSize);
    engine::Object::Create("Board")->AddComponent<GridCircleRenderer>();
    const auto make = [this](const std::string& id, bool hero, Element element) {
      CharacterVisual* visual = CharacterVisual::Create(id, element);
      auto* figure = visual->gameObject().AddComponent<TestFigure>();
      figure->id = id;
      figure->hero = hero;
      figure->monster = !hero;
      figure->element = element;
      figure->SetHitPoints(50, 50);
      figure->Init(*visual, events);
      return figure;
    };
    TestFigure* hero = make("hero00", true, Element::None);
    hero->SetTag("Hero");
    hero->SetPosition(0, 0);
    hero->ChangeWeapon(&sword);
    monster = make("mushroom", false, Element::A);
    monster->SetTag("Monster");
    monster->gameObject().FindChild("WeaponShape")->SetActive(false);
    monster->SetPosition(monsterAt.x, monsterAt.y);
    monster->Visual()->MovingPivotComponent()->ShowTargetSign(swordRow);
    shape = hero->gameObject().FindChild("WeaponShape")->GetComponent<WeaponShape>();
    shape->SetShape(sword);
    shape->ShowShapeField();
    shape->StartRotation();
    engine::Object::Create("Watch")->AddComponent<ShapeWatch>(*shape, turned, rotating);
    // The hero leaps at the monster while the shape goes on turning.
    auto* phase = hero->gameObject().AddComponent<CharacterAttackingPhase>();
    phase->Init(*hero);
    hero->SetAttackingPhase(phase);
    hero->SetAttackTargets({monster});
    hero->StartAttack();
  }
};

TEST_F(AttackScreenshot, TheShapeTurnsAndTheTargetIsMarkedDuringTheAttack) {
  engine::Engine engine;
  FigureContent::Register();
  WeaponContent::Register();
  engine::Random::InitState(17);
  Scene scene;
  engine.RegisterScene("Attack", [&scene] { scene.Build(); });
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.software = true;
  options.fitDisplay = false;
  options.audio = false;
  options.frames = 6;
  options.screenshotPath = (std::filesystem::path(testing::TempDir()) /
                            ("rb_attack_" + std::to_string(getpid()) + ".png"))
                               .string();
  if (const char* keep = std::getenv("RB_KEEP_SCREENSHOT")) options.screenshotPath = keep;
  std::filesystem::remove(options.screenshotPath);
  {
    engine::SdlApp app(engine, options);
    ASSERT_TRUE(app.Open()) << "no window";
    engine.LoadSceneNow("Attack");
    EXPECT_EQ(app.Run(), 0);
  }
  const float turned = scene.turned;
  EXPECT_TRUE(scene.rotating);
  // Part of the way round: clockwise, short of a whole turn.
  EXPECT_LT(turned, 0);
  EXPECT_GT(turned, -360);
  auto image = engine::LoadImageFile(options.screenshotPath);
  ASSERT_TRUE(image) << options.screenshotPath;
  const engine::Letterbox box = engine::Letterbox::Fit(540, 960);
  auto colourNear = [&](engine::Vec2 map, engine::Color want, int radius) {
    const engine::Vec2 c = box.DesignToPixel(Design(map));
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const int x = static_cast<int>(c.x) + dx, y = static_cast<int>(c.y) + dy;
        if (x < 0 || y < 0 || x >= image->width || y >= image->height) continue;
        const auto p = image->At(x, y);
        auto near = [](uint8_t got, float w) {
          return std::abs(static_cast<int>(got) - static_cast<int>(std::lround(w * 255))) <= 8;
        };
        if (near(p.r, want.r) && near(p.g, want.g) && near(p.b, want.b)) return true;
      }
    return false;
  };
  // The shape's picture, a pale sector over the sword's cells (layers 0 and 1, three columns)
  // turned with the shape: lighter and warmer than the board, which shows elsewhere at the
  // same distance from the hero.
  const auto pixel = [&](engine::Vec2 map) {
    const engine::Vec2 c = box.DesignToPixel(Design(map));
    return image->At(static_cast<int>(c.x), static_cast<int>(c.y));
  };
  const auto brightness = [](const auto& p) { return int{p.r} + int{p.g} + int{p.b}; };
  const auto along = [](float mapDegrees, float radius) {
    const float a = mapDegrees * engine::Mathf::Deg2Rad;  // clockwise from +y
    return engine::Vec2{std::sin(a), std::cos(a)} * radius;
  };
  // Around the hero, over the sword's two layers: the lit points (lighter and warmer than the
  // point across the hero) lie within the sector's 45 degrees around where the shape turned.
  // The monster and the hero leaping at it stand at 0 degrees and are left out; the frame
  // drawn may be a little ahead of the turn read, hence the margin.
  const float middle = -turned;
  int lit = 0, litOutside = 0;
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const float a = static_cast<float>(degrees);
    if (a < 25 || a > 335) continue;
    // Past its last layer (2.4) nothing is lit.
    for (const float radius : {1.05f, 1.5f, 2.4f}) {
      const auto inside = pixel(along(a, radius));
      const auto opposite = pixel(along(a, -radius));
      if (brightness(inside) <= brightness(opposite) + 120 || inside.r <= inside.b + 20) continue;
      const float off = std::fabs(std::remainder(a - middle, 360.0f));
      const bool inSector = radius < 2 && off <= 22.5f + 25;
      lit += inSector;
      litOutside += !inSector;
    }
  }
  EXPECT_GE(lit, 2) << "the weapon shape, turned " << turned;
  EXPECT_EQ(litOutside, 0) << "the weapon shape covers its sector only, turned " << turned;
  // The plain target sign above the monster.
  const engine::Color signColour = engine::SpriteCatalogue::Describe("GameFX/targetTriangle").color;
  EXPECT_TRUE(colourNear(scene.monsterAt + engine::Vec2{0, 0.75f}, signColour, 6))
      << "the target sign";
  if (!std::getenv("RB_KEEP_SCREENSHOT")) std::filesystem::remove(options.screenshotPath);
}

}  // namespace
