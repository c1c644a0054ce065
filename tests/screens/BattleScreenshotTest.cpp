// The battle's presentation in a real window under X (Xvfb), seen by the battle camera: a
// monster's bar at its skin's height shows its fill, a broken weapon's attack value sits on the
// broken colour, and a damage number stands out from the board under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/CharacterEvents.h"
#include "battle/CharacterSkin.h"
#include "battle/CharacterVisual.h"
#include "battle/GameState.h"
#include "battle/GridCircleRenderer.h"
#include "battle/Hero.h"
#include "battle/Monster.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "foundation/App.h"
#include "foundation/tables/MonsterConfigs.h"
#include "progression/GameEvents.h"
#include "progression/HeroData.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "screens/FloatingTextManager.h"
#include "screens/GameScenes.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIGameHUD.h"
#include "screens/UIGameWeapon.h"
#include "screens/templates/BattlePanelTemplates.h"
#include "screens/templates/BattleTemplates.h"
#include "screens/templates/HomeTemplates.h"
#include "tests/support/WindowShot.h"

namespace {

using engine::Vec2;

class BattleScreenshot : public engine::WindowTest {};

constexpr float kOrthographicSize = 6.4f;
constexpr float kPixelsPerUnit = 960 / kOrthographicSize;  // design pixels per map unit

Vec2 Design(Vec2 map) { return {540 + map.x * kPixelsPerUnit, 960 + map.y * kPixelsPerUnit}; }

int Brightness(engine::RgbaImage::Pixel p) { return int{p.r} + int{p.g} + int{p.b}; }

bool Near(engine::RgbaImage::Pixel p, int r, int g, int b, int tolerance) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
         std::abs(p.b - b) <= tolerance;
}

TEST_F(BattleScreenshot, TheBarTheBrokenWeaponAndADamageNumberShow) {
  // The hubs outlive the engine's objects.
  CharacterEvents events;
  GameEvents gameEvents;
  engine::Engine engine;
  RegisterGameScenes(engine);
  // The board under the bare canvas: no menu over it.
  HomeTemplates::SetBuildsMenu(false);
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  options.frames = 20;
  options.fixedStep = true;
  engine::WindowShooter shooter(engine, options, "battle_presentation");
  ASSERT_TRUE(shooter.Open()) << shooter.error();
  engine.LoadSceneNow("Boot");
  shooter.Frames(2);
  ASSERT_EQ(engine.activeSceneName(), "Game");
  auto* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
  ASSERT_NE(canvas, nullptr);

  engine::Object* camera = engine::Object::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->SetLocalPosition({0, 0, -20});
  camera->AddComponent<engine::Camera>()->SetOrthographicSize(kOrthographicSize);
  engine::Object::Create("Board")->AddComponent<GridCircleRenderer>();

  const MonsterConfig* row = MonsterConfigs::Instance().GetConfig("mushroom");
  ASSERT_NE(row, nullptr);
  Monster* monster = Monster::Create(*row, {}, events, 1, 1);
  ASSERT_NE(monster, nullptr);
  const Vec2 monsterAt{0, 1.25f};
  monster->SetPosition(monsterAt.x, monsterAt.y);
  Monster* attacker = Monster::Create(*row, {}, events, 1, 1);
  attacker->SetPosition(-1.25f, -1.25f);

  // A broken sword on the weapon bar.
  engine::Object* controller = engine::Object::Create("GameController");
  auto* state = controller->AddComponent<GameState>();
  controller->AddComponent<FloatingTextManager>()->Init(gameEvents, events, *state);
  WeaponData* sword = App::Instance().Player()->WeaponManager().GetWeapon("weapon01");
  ASSERT_NE(sword, nullptr);
  sword->SetHP(0);
  engine::Object* slot =
      engine::Resources::Instantiate(BattleTemplates::kWeapon, &canvas->gameObject());
  ASSERT_NE(slot, nullptr);
  engine::RectTransform::Of(*slot)->SetAnchoredPosition({0, -700});
  auto* widget = slot->FindChild("Weapon")->GetComponent<UIGameWeapon>();
  ASSERT_NE(widget, nullptr);
  widget->Init(*state, *sword);

  shooter.Frames(15);
  // A hit, a few frames before the shot: the number is still opaque.
  events.OnDamaged(attacker, monster, nullptr, 12);
  const engine::Vec3 p = monster->GetPosition();
  const Vec2 numberAt{p.x, p.y + 1.5f};
  const std::optional<engine::WindowShot> shot = shooter.Finish();
  ASSERT_TRUE(shot) << shooter.error();

  // The bar's fill, left of its number, at the skin's height above the monster.
  const CharacterSkin* skin = CharacterSkin::Load(CharacterVisual::GetSkinPath("mushroom"));
  ASSERT_NE(skin, nullptr);
  const Vec2 fillAt = Design({monsterAt.x - 0.2f, monsterAt.y + skin->StatusBarPosY});
  EXPECT_TRUE(Near(shot->At(fillAt), 219, 51, 56, 6)) << engine::Describe(shot->At(fillAt));
  // Above the bar, the board.
  const Vec2 aboveBar = Design({monsterAt.x - 0.2f, monsterAt.y + skin->StatusBarPosY + 0.15f});
  EXPECT_FALSE(Near(shot->At(aboveBar), 219, 51, 56, 30)) << engine::Describe(shot->At(aboveBar));

  // The attack value's background, clear of its number: #F74140.
  const Vec2 atkAt{540 - 100, 960 - 700 + 95};
  EXPECT_TRUE(Near(shot->At(atkAt), 0xF7, 0x41, 0x40, 3)) << engine::Describe(shot->At(atkAt));

  // The white number over the dark board.
  int brightest = 0;
  for (int dy = -40; dy <= 40; dy += 2)
    for (int dx = -40; dx <= 40; dx += 2)
      brightest =
          std::max(brightest, Brightness(shot->At(Design(numberAt) + Vec2{float(dx), float(dy)})));
  int board = 0;
  for (int dy = -40; dy <= 40; dy += 2)
    for (int dx = -40; dx <= 40; dx += 2)
      board = std::max(board, Brightness(shot->At(Design({numberAt.x + 1.6f, numberAt.y}) +
                                                  Vec2{float(dx), float(dy)})));
  EXPECT_GT(brightest, 700) << "the damage number";
  EXPECT_LT(board, 620) << "the board beside it";
}

// The battle panel's HUD with the presentation's parts: the hero's bar at the top, full, and
// the weapon bar slid in along the bottom with the hero's weapons.
TEST_F(BattleScreenshot, TheHudShowsTheHerosBarAndTheWeaponBar) {
  CharacterEvents events;
  GameEvents gameEvents;
  std::unique_ptr<HeroData> heroData;
  engine::Engine engine;
  RegisterGameScenes(engine);
  engine::SdlOptions options;
  options.windowWidth = 540;
  options.windowHeight = 960;
  options.audio = false;
  options.frames = 40;
  options.fixedStep = true;
  engine::WindowShooter shooter(engine, options, "battle_hud");
  ASSERT_TRUE(shooter.Open()) << shooter.error();
  engine.LoadSceneNow("Boot");
  shooter.Frames(2);
  ASSERT_EQ(engine.activeSceneName(), "Game");
  auto* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
  ASSERT_NE(canvas, nullptr);
  engine::Object* panel = canvas->gameObject().FindChild(BattlePanelTemplates::kBattlePanelName);
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  auto* hud = panel->GetComponentInChildren<UIGameHUD>(true);
  ASSERT_NE(hud, nullptr);
  Player& player = *App::Instance().Player();
  heroData = player.HeroManager().GetCurrentHeroData();
  Hero* hero = Hero::Create(*heroData, player.WeaponManager().Events(), events);
  ASSERT_NE(hero, nullptr);
  ASSERT_FALSE(hero->GetWeapons().empty());
  hero->GetWeapons().front()->SetHP(0);
  auto* state = engine::Object::Create("GameController")->AddComponent<GameState>();
  state->Init(hero, nullptr);
  hud->Init(hero, &gameEvents, &events, nullptr, state, nullptr);
  hud->ShowWeapons();
  const std::optional<engine::WindowShot> shot = shooter.Finish();
  ASSERT_TRUE(shot) << shooter.error();

  // The hero's bar, full: its green fill left of its number, 260 below the top.
  const Vec2 heroFill{540 - 150, 1920 - 260 - 15};
  EXPECT_TRUE(Near(shot->At(heroFill), 77, 204, 89, 6)) << engine::Describe(shot->At(heroFill));
  // The first weapon's attack value on the broken colour, the second's on the whole one: the
  // bar's widgets are 240 apart, its bottom 40 above the screen's.
  const Vec2 firstAtk{540 - 360 - 100, 40 + 150 + 95};
  EXPECT_TRUE(Near(shot->At(firstAtk), 0xF7, 0x41, 0x40, 3))
      << engine::Describe(shot->At(firstAtk));
}

}  // namespace
