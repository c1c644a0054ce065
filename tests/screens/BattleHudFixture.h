/*
 * Sets up a battle in play around the HUD without a battle controller, so that a test raises the
 * events and changes the state itself. SetUp finds the panel and HUD first, then makes the hero
 * and the level, and last the game state and the continue manager, which are given them. The HUD
 * stays unbound until a test calls InitHud. Tests work through the plain pointers, while TearDown
 * goes by the private references.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterEvents.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/Hero.h"
#include "engine/core/Object.h"
#include "foundation/tables/AdventureLevelConfig.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/HeroConfig.h"
#include "progression/GameEvents.h"
#include "progression/GameStats.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/LevelData.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "screens/UIGameHUD.h"
#include "screens/UIMenuStack.h"
#include "screens/templates/BattlePanelTemplates.h"
#include "tests/screens/ScreensFixture.h"

// A battle's objects beside the scene's battle panel, which is shown as the home panel's
// transition would: the player's current hero as a figure whose maximum health is 14 (its
// profile is the player's), the battle hubs, statistics and record, a level of five waves and a
// continue offer.
class BattleHudFixture : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // A fatal failure in the base only leaves the base's SetUp, so it has to be checked here
    // before the canvas is used.
    if (HasFatalFailure()) return;
    panel = canvasObject().FindChild(BattlePanelTemplates::kBattlePanelName);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "inactive until the home transition";
    panel->SetActive(true);
    panelRef = panel;
    hud = panel->GetComponentInChildren<UIGameHUD>(true);
    ASSERT_NE(hud, nullptr);

    heroData = player().HeroManager().GetCurrentHeroData();
    // A copy, so the maximum of 14 stays out of the player's own hero configuration.
    config14 = heroData->HeroConfig;
    config14.HpMaxBase = 14;
    figureData = std::make_unique<HeroData>(config14, heroData->Profile, std::vector<WeaponData*>{},
                                            heroEvents);
    hero = Hero::Create(*figureData, player().WeaponManager().Events(), characterEvents);
    ASSERT_NE(hero, nullptr);
    heroRef = hero;
    // Below the maximum, so a heal shows: 25% of 14 is 3.5, counted as 4, and 10 + 4 = 14.
    heroData->Profile.HP = 10;

    const AdventureLevelConfig& row = *AdventureLevelConfigs::Instance().GetConfig("w00L05");
    level = LevelData::CreateCustomLevel(row, player().LevelManager().GetWorldData(row.WorldId),
                                         "w00L05", 5);
    controller = engine::Object::Create("GameController");
    controllerRef = controller;
    gameState = controller->AddComponent<GameState>();
    gameState->Init(hero, level.get());
    // No controller runs here to start the battle, so the flag is set by hand.
    gameState->HasGameStarted = true;
    gameStats = std::make_unique<GameStats>(gameEvents);
    continueManager = controller->AddComponent<GameOverContinueManager>();
    continueManager->Init(&gameEvents, hero);
    // Tests compare exact lists of warnings, so entries from the setup must not remain.
    log->Clear();
  }
  // The panel's bars hear the hubs above: they go first.
  void TearDown() override {
    // Each reference is checked first, as it is still null when SetUp stopped early.
    if (engine::Object* p = panelRef.get()) engine::Object::DestroyImmediate(p);
    if (engine::Object* c = controllerRef.get()) engine::Object::DestroyImmediate(c);
    if (Hero* h = heroRef.get()) engine::Object::DestroyImmediate(&h->gameObject());
  }

  // Kept out of SetUp so that a test can first swap HUD parts, and can bind again after changing a
  // setting.
  void InitHud() {
    hud->Init(hero, &gameEvents, &characterEvents, gameStats.get(), gameState, level.get());
  }
  UIMenu* Top() { return UIMenuStack::Instance().Peek(); }
  int Rubies() { return player().LootManager().GetLoot("lootRuby").Amount(); }
  void SetRubies(int n) { player().LootManager().SetGems(n); }

  engine::Object* panel = nullptr;
  UIGameHUD* hud = nullptr;
  std::unique_ptr<HeroData> heroData;
  HeroConfig config14;
  HeroEvents heroEvents;
  // Declared after the configuration and events it is built from, so it is destroyed before them.
  std::unique_ptr<HeroData> figureData;
  CharacterEvents characterEvents;
  GameEvents gameEvents;
  Hero* hero = nullptr;
  std::unique_ptr<LevelData> level;
  engine::Object* controller = nullptr;
  GameState* gameState = nullptr;
  std::unique_ptr<GameStats> gameStats;
  GameOverContinueManager* continueManager = nullptr;

 private:
  engine::Ref<engine::Object> panelRef{nullptr};
  engine::Ref<engine::Object> controllerRef{nullptr};
  engine::Ref<Hero> heroRef{nullptr};
};
