/*
 * Connects the battle's pause popup to the battle events, the stored sound settings and the music.
 * Init hands over the battle's objects, binds the controls and then sets the switches from the
 * player's settings. From there each click or toggle runs one handler, and the toggle handlers
 * write back the inverse of what the switch shows. OnDestroy takes the toggle handlers off again.
 */
#include "screens/UIMenuPausePanel.h"

#include "engine/ui/Button.h"
#include "foundation/App.h"
#include "foundation/MenuType.h"
#include "foundation/utils/Extensions.h"
#include "progression/GameEvents.h"
#include "progression/Player.h"
#include "progression/PlayerSettingsManager.h"
#include "screens/GameMusicManager.h"
#include "screens/UIGameButton.h"
#include "screens/UIMenuStack.h"

UIMenuPausePanel::UIMenuPausePanel(const Fields& fields)
    : _buttonClose(fields.buttonClose),
      _buttonQuit(fields.buttonQuit),
      _musicToggle(fields.musicToggle),
      _soundFxToggle(fields.soundFxToggle) {}

void UIMenuPausePanel::Init(GameEvents* gameEvents, GameStats* gameStats, GameState* gameState) {
  // Borrowed pointers, kept until a click needs them, so they must stay valid while the popup can
  // be used. A later Init replaces all three.
  _gameEvents = gameEvents;
  _gameStats = gameStats;
  _gameState = gameState;
  if (UIGameButton* close = _buttonClose.get()) {
    Extensions::OnClick(*close, this, &UIMenuPausePanel::OnCloseButtonClicked);
    close->ActivateOnBackKey();
  }
  if (UIGameButton* quit = _buttonQuit.get())
    Extensions::OnClick(*quit, this, &UIMenuPausePanel::OnQuitButtonClicked);
  // A second Init (another battle in the same scene) must not double the handlers.
  Unbind();
  if (engine::Toggle* music = _musicToggle.get())
    music->onValueChanged.Add(this, &UIMenuPausePanel::OnMusicToggled);
  if (engine::Toggle* sound = _soundFxToggle.get())
    sound->onValueChanged.Add(this, &UIMenuPausePanel::OnSoundFXToggled);
  Player* player = App::IsCreated() ? App::Instance().Player() : nullptr;
  if (!player) return;
  PlayerSettingsManager& settings = player->SettingsManager();
  // The toggles show "off": stored music true gives SetIsOn(false). The handlers are already
  // bound, but a notification from here would only store the same value again.
  const bool musicOff = !settings.MusicEnabled();
  const bool soundOff = !settings.SoundEnabled();
  if (engine::Toggle* music = _musicToggle.get()) music->SetIsOn(musicOff);
  if (engine::Toggle* sound = _soundFxToggle.get()) sound->SetIsOn(soundOff);
}

// Init calls this before anything was added, so removing a handler that is not there has to do
// nothing.
void UIMenuPausePanel::Unbind() {
  if (engine::Toggle* music = _musicToggle.get())
    music->onValueChanged.Remove(this, &UIMenuPausePanel::OnMusicToggled);
  if (engine::Toggle* sound = _soundFxToggle.get())
    sound->onValueChanged.Remove(this, &UIMenuPausePanel::OnSoundFXToggled);
}

void UIMenuPausePanel::OnCloseButtonClicked() {
  // Resumes only when this popup really goes: a close of a popup that is not on top (already
  // popping) would resume a battle that another menu still covers.
  if (UIMenuStack::Instance().Peek() != this) return;
  if (_gameEvents) _gameEvents->OnGameResumed();
  Hide();
}

void UIMenuPausePanel::OnQuitButtonClicked() {
  // Reported before the main menu is requested, so listeners get the stats and state while the
  // battle is still there.
  if (_gameEvents) _gameEvents->OnGameAbandoned(_gameStats, _gameState);
  if (App::IsCreated()) App::Instance().LoadMainMenuFromGame(MenuType::Default);
}

void UIMenuPausePanel::OnMusicToggled(bool isActive) {
  // The flag is stored before the music starts or stops. Without a player nothing is stored, but
  // the music still follows the switch.
  if (Player* player = App::IsCreated() ? App::Instance().Player() : nullptr)
    player->SettingsManager().SetMusicEnabled(!isActive);
  if (isActive)
    GameMusicManager::Instance().StopMusic();
  else
    GameMusicManager::Instance().PlayMusicBattle();
}

void UIMenuPausePanel::OnSoundFXToggled(bool isActive) {
  if (Player* player = App::IsCreated() ? App::Instance().Player() : nullptr)
    player->SettingsManager().SetSoundEnabled(!isActive);
}

void UIMenuPausePanel::OnDestroy() { Unbind(); }
