#pragma once

#include <memory>
#include <vector>

class Character;
class CharacterEvents;
class GameEvents;
class GameState;
class GameStats;
class LevelData;
class WeaponData;

// What the battle controller asks of the battle HUD: binding it to a battle and to the hero, the
// weapon selector's slides and contents, the hint on the selected weapon, and the battle panel
// that goes away at the end. The screens put their HUD in place with Set; until then
// PlainBattleHud records what it was told. Kept per run of the engine.
class BattleHud {
 public:
  virtual ~BattleHud() = default;

  // Binds the hero's status bar, the pause panel (hub, statistics, record) and the weapon
  // selector (hero, record, hub, the hero's weapons); shows the wave bar for a wave-based level;
  // hands the intro panel the level's wave count; listens to combo updates and round ends; hides
  // the weapon selector at once. Each null argument or missing part logs
  // "UIGameHUD.Init() <part> == null!" and the rest is still bound.
  virtual void Init(Character* hero, GameEvents* gameEvents, CharacterEvents* characterEvents,
                    GameStats* gameStats, GameState* gameState, LevelData* level) = 0;
  // Completes a running slide of the weapon selector, then slides it in over 0.2 s.
  virtual void ShowWeapons() = 0;
  // Completes a running slide, then slides the selector out over 0.2 s, or at once.
  virtual void HideWeapons(bool instantHide) = 0;
  // The weapon selector shows these weapons.
  virtual void UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons) = 0;
  // Rebinds the hero's status bar and the weapon selector to hero.
  virtual void UpdateHero(Character* hero, GameState* gameState, GameEvents* gameEvents) = 0;
  // The hint animation on the selected weapon's widget.
  virtual void OnScreenTapWhileWeaponRotating() = 0;
  // No effect.
  virtual void StartGameLevelStartedAnim() = 0;
  // The battle screen's panel is hidden when the battle ends.
  virtual void HideGamePanel() = 0;

  static BattleHud& Current();
  // Null puts the plain one back.
  static void Set(std::unique_ptr<BattleHud> hud);
};
