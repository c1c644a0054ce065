#pragma once

#include "engine/core/Ref.h"
#include "screens/UIMenuPopup.h"

namespace engine {
class Toggle;
}
class GameEvents;
class GameState;
class GameStats;
class UIGameButton;

// The battle's pause popup: resume (close button, back key), abandon (quit button, straight back
// to the main menu without closing first) and the music and sound switches, whose toggles show
// the off states.
class UIMenuPausePanel final : public UIMenuPopup {
 public:
  static constexpr const char* kTemplate = "UI/PausePanel";

  struct Fields {
    UIGameButton* buttonClose = nullptr;
    UIGameButton* buttonQuit = nullptr;
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* soundFxToggle = nullptr;
  };
  UIMenuPausePanel() = default;
  explicit UIMenuPausePanel(const Fields& fields);

  // Once per battle, from the HUD's Init.
  void Init(GameEvents* gameEvents, GameStats* gameStats, GameState* gameState);

  void OnCloseButtonClicked();
  void OnQuitButtonClicked();
  void OnMusicToggled(bool isActive);
  void OnSoundFXToggled(bool isActive);

  void OnDestroy() override;

  UIGameButton* buttonClose() const { return _buttonClose.get(); }
  UIGameButton* buttonQuit() const { return _buttonQuit.get(); }
  engine::Toggle* musicToggle() const { return _musicToggle.get(); }
  engine::Toggle* soundFxToggle() const { return _soundFxToggle.get(); }

 private:
  void Unbind();

  engine::Ref<UIGameButton> _buttonClose;
  engine::Ref<UIGameButton> _buttonQuit;
  engine::Ref<engine::Toggle> _musicToggle;
  engine::Ref<engine::Toggle> _soundFxToggle;
  GameEvents* _gameEvents = nullptr;
  GameStats* _gameStats = nullptr;
  GameState* _gameState = nullptr;
};
