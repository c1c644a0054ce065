#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIGameHUDParts.h"

class Character;
class CharacterEvents;
class DebugHUD;
class GameEvents;
class GameState;
class GameStats;
class LevelData;
class UIGameButton;
class UIGameIntroPanel;
class UILevelWavesBar;
class UIMenuPausePanel;
class WeaponData;

// The battle's heads-up display beside the menu stack: the hero's bar, the waves bar, the combo
// counter, the pause button with its popup, the weapon bar, the weapon banner, the intro panel
// and the debug text. The battle controller and its states drive it; it is no menu.
class UIGameHUD final : public engine::Component {
 public:
  static constexpr float TransitionDuration = 0.25f;
  static constexpr float kWeaponSlide = 0.2f;
  static constexpr float kWeaponsInPivotY = 0;
  static constexpr float kWeaponsOutPivotY = 1.8f;

  struct Fields {
    engine::Object* waveBarObject = nullptr;
    UILevelWavesBar* waveBar = nullptr;
    engine::Label* comboText = nullptr;
    UIGameButton* pauseButton = nullptr;
    UIMenuPausePanel* pausePanel = nullptr;
    UIGameIntroPanel* introPanel = nullptr;
    DebugHUD* debugHUD = nullptr;
  };
  UIGameHUD() = default;
  explicit UIGameHUD(const Fields& fields);

  // The parts of the battle presentation; any may be missing.
  void SetHeroBar(std::unique_ptr<UIGameHUDHeroBar> hero) { _hero = std::move(hero); }
  void SetWeaponSelector(std::unique_ptr<UIGameHUDWeaponBar> bar) {
    _weaponSelector = std::move(bar);
  }
  void SetWeaponStatusPanel(std::unique_ptr<UIGameHUDWeaponBanner> banner) {
    _weaponStatusPanel = std::move(banner);
  }

  void Init(Character* hero, GameEvents* gameEvents, CharacterEvents* characterEvents,
            GameStats* gameStats, GameState* gameState, LevelData* level);
  void UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons);
  void UpdateHero(Character* hero, GameState* gameState, GameEvents* gameEvents);
  void ShowWeapons();
  void HideWeapons(bool instantHide);
  void OnScreenTapWhileWeaponRotating();
  void PrepareTransition();
  void ShowHUD(std::function<void()> onHUDShown);
  void OnComboUpdated(int comboCount);
  void OnRoundEnded();
  // The pause button and the back key: only while the battle is in play and no menu is open.
  void OnPauseAction();
  // Nothing: the battle still calls it.
  void StartGameLevelStartedAnim() {}

  void OnDestroy() override;

  // The battle is in play: started, the hero alive, not over (no game over, no level finished).
  bool IsBattleInPlay() const;

  engine::Label* comboText() const { return _comboText.get(); }
  UIMenuPausePanel* pausePanel() const { return _pausePanel.get(); }
  UIGameButton* pauseButton() const { return _pauseButton.get(); }
  UIGameIntroPanel* introPanel() const { return _introPanel.get(); }
  UILevelWavesBar* waveBar() const { return _waveBar.get(); }
  DebugHUD* debugHUD() const { return _debugHUD.get(); }
  engine::RectTransform* weaponRectTransform() const { return _weaponRectTransform.get(); }

 private:
  void Subscribe(GameEvents& hub);

  std::unique_ptr<UIGameHUDHeroBar> _hero;
  std::unique_ptr<UIGameHUDWeaponBar> _weaponSelector;
  engine::Ref<engine::Object> _waveBarObject;
  engine::Ref<UILevelWavesBar> _waveBar;
  engine::Ref<engine::Label> _comboText;
  engine::Ref<UIGameButton> _pauseButton;
  engine::Ref<UIMenuPausePanel> _pausePanel;
  std::unique_ptr<UIGameHUDWeaponBanner> _weaponStatusPanel;
  engine::Ref<UIGameIntroPanel> _introPanel;
  engine::Ref<DebugHUD> _debugHUD;

  engine::Ref<engine::RectTransform> _weaponRectTransform;
  CharacterEvents* _characterEvents = nullptr;
  GameEvents* _gameEvents = nullptr;
  GameState* _gameState = nullptr;
  LevelData* _levelData = nullptr;
  engine::Ref<Character> _heroCharacter;
  float _pauseButtonTargetY = 0;
  float _levelBarTargetY = 0;
  engine::TweenPtr _weaponTweener;
  bool _battleOver = false;
};
