/*
 * Puts heroes and monsters on a battle map for the screen tests and takes them off again
 * afterwards. The base SetUp must run first, because the hero's data is read from the player it
 * brings up. Both makers wire their figure to the one characterEvents hub, so tests raise hits and
 * heals there, and both record the figure's object in figures for TearDown.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterEvents.h"
#include "battle/Hero.h"
#include "battle/Monster.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/tables/MonsterConfigs.h"
#include "progression/GameEvents.h"
#include "progression/HeroData.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerWeaponManager.h"
#include "tests/screens/ScreensFixture.h"

// The booted game with one battle's hubs, the current hero and monsters from the monster table.
class BattleScreensFixture : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    heroData = player().HeroManager().GetCurrentHeroData();
  }

  // The figures go before the hubs and the hero's data they hold.
  void TearDown() override {
    // A figure the test has already destroyed leaves an empty Ref, which is skipped.
    for (auto& figure : figures)
      if (engine::Object* o = figure.get()) engine::Object::DestroyImmediate(o);
  }

  Hero* MakeHero() {
    Hero* hero = Hero::Create(*heroData, player().WeaponManager().Events(), characterEvents);
    if (!hero) return nullptr;
    hero->SetPosition(0, 0);
    figures.emplace_back(&hero->gameObject());
    return hero;
  }

  // Returns null for an id that has no row in the table, so callers check before use.
  Monster* MakeMonster(const std::string& id, engine::Vec2 at = {0, 1.25f}) {
    const MonsterConfig* row = MonsterConfigs::Instance().GetConfig(id);
    if (!row) return nullptr;
    Monster* monster = Monster::Create(*row, {}, characterEvents, 1, 1);
    if (!monster) return nullptr;
    monster->SetPosition(at.x, at.y);
    figures.emplace_back(&monster->gameObject());
    return monster;
  }

  std::vector<engine::Ref<engine::Object>> figures;
  std::unique_ptr<HeroData> heroData;
  CharacterEvents characterEvents;
  GameEvents gameEvents;
};
