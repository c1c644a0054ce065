#pragma once

#include <string>
#include <vector>

#include "battle/BattleHud.h"

// The HUD at its least: it records what it was told, in order, and keeps what it was bound to.
class PlainBattleHud final : public BattleHud {
 public:
  void Init(Character* hero, GameEvents* gameEvents, CharacterEvents* characterEvents,
            GameStats* gameStats, GameState* gameState, LevelData* level) override;
  void ShowWeapons() override;
  void HideWeapons(bool instantHide) override;
  void UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons) override;
  void UpdateHero(Character* hero, GameState* gameState, GameEvents* gameEvents) override;
  void OnScreenTapWhileWeaponRotating() override;
  void StartGameLevelStartedAnim() override;
  void HideGamePanel() override;

  // Every call by name: "Init", "ShowWeapons", "HideWeapons" or "HideWeapons(instant)",
  // "UpdateWeapons", "UpdateHero", "OnScreenTapWhileWeaponRotating",
  // "StartGameLevelStartedAnim", "HideGamePanel".
  std::vector<std::string> Calls;
  int Count(const std::string& call) const;

  Character* Hero = nullptr;
  GameEvents* Events = nullptr;
  CharacterEvents* FigureEvents = nullptr;
  GameStats* Stats = nullptr;
  GameState* State = nullptr;
  LevelData* Level = nullptr;
  std::vector<WeaponData*> Weapons;
  bool WeaponsShown = false;
  bool GamePanelHidden = false;
};
