/*
 * Turns each HUD call into a name in one ordered log, and mirrors the latest arguments and
 * visibility in fields that can be read directly. The order across different calls can be checked
 * from the log, and Count gives the number of times one name occurs.
 */
#include "battle/PlainBattleHud.h"

#include <algorithm>

#include "battle/BattleSeam.h"

BattleHud& BattleHud::Current() { return BattleSeam<BattleHud, PlainBattleHud>::Current(); }

void BattleHud::Set(std::unique_ptr<BattleHud> hud) {
  BattleSeam<BattleHud, PlainBattleHud>::Set(std::move(hud));
}

void PlainBattleHud::Init(Character* hero, GameEvents* gameEvents, CharacterEvents* characterEvents,
                          GameStats* gameStats, GameState* gameState, LevelData* level) {
  Calls.emplace_back("Init");
  Hero = hero;
  Events = gameEvents;
  FigureEvents = characterEvents;
  Stats = gameStats;
  State = gameState;
  Level = level;
  // Weapons start hidden after each Init, but the log and the weapon list carry over.
  WeaponsShown = false;
}

void PlainBattleHud::ShowWeapons() {
  Calls.emplace_back("ShowWeapons");
  WeaponsShown = true;
}

void PlainBattleHud::HideWeapons(bool instantHide) {
  // The instant form has its own name, and Count matches whole names: after one call of each kind,
  // Count("HideWeapons") gives 1, not 2.
  Calls.emplace_back(instantHide ? "HideWeapons(instant)" : "HideWeapons");
  WeaponsShown = false;
}

void PlainBattleHud::UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons) {
  Calls.emplace_back("UpdateWeapons");
  Weapons = equippedWeapons;
}

void PlainBattleHud::UpdateHero(Character* hero, GameState* gameState, GameEvents* gameEvents) {
  Calls.emplace_back("UpdateHero");
  Hero = hero;
  State = gameState;
  Events = gameEvents;
}

void PlainBattleHud::OnScreenTapWhileWeaponRotating() {
  Calls.emplace_back("OnScreenTapWhileWeaponRotating");
}

void PlainBattleHud::StartGameLevelStartedAnim() {
  Calls.emplace_back("StartGameLevelStartedAnim");
}

void PlainBattleHud::HideGamePanel() {
  Calls.emplace_back("HideGamePanel");
  GamePanelHidden = true;
}

int PlainBattleHud::Count(const std::string& call) const {
  return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
}
