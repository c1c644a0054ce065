/*
 * Connects the battle's display parts to one hero, one level and one event hub. Init binds them
 * and subscribes, after which hub events update the combo, the weapon bar and the battle-over flag
 * that gates pausing. The weapon bar slides through a single tween shared by ShowWeapons and
 * HideWeapons. For the entrance, PrepareTransition must run before ShowHUD, since it records the
 * positions that ShowHUD animates back to.
 */
#include "screens/UIGameHUD.h"

#include <algorithm>
#include <string>

#include "battle/Character.h"
#include "battle/GameState.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTweens.h"
#include "foundation/tables/AdventureLevelConfig.h"
#include "foundation/tables/WaveConfig.h"
#include "foundation/utils/Extensions.h"
#include "progression/GameEvents.h"
#include "progression/LevelData.h"
#include "screens/DebugHUD.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameIntroPanel.h"
#include "screens/UILevelWavesBar.h"
#include "screens/UIMenuCheat.h"
#include "screens/UIMenuPausePanel.h"
#include "screens/UIMenuStack.h"

UIGameHUD::UIGameHUD(const Fields& fields)
    : _waveBarObject(fields.waveBarObject),
      _waveBar(fields.waveBar),
      _comboText(fields.comboText),
      _pauseButton(fields.pauseButton),
      _pausePanel(fields.pausePanel),
      _introPanel(fields.introPanel),
      _debugHUD(fields.debugHUD) {}

// Warns about missing parts, then wires up those present. The parts given through setters should
// be in place first: a weapon bar set later has no _weaponRectTransform, so ShowWeapons and
// HideWeapons would not move it.
void UIGameHUD::Init(Character* hero, GameEvents* gameEvents, CharacterEvents* characterEvents,
                     GameStats* gameStats, GameState* gameState, LevelData* level) {
  // clang-format off
  const std::pair<bool, const char*> missing[] = {
      {characterEvents == nullptr, "characterEvents"},
      {level == nullptr, "level"},
      {_hero == nullptr, "_hero"},
      {_pausePanel == nullptr, "_pausePanel"},
      {_weaponSelector == nullptr, "_weaponSelector"},
      {gameEvents == nullptr, "gameEvents"},
      {_introPanel == nullptr, "_introPanel"},
      {_waveBar == nullptr, "_waveBar"},
      {_weaponStatusPanel == nullptr, "_weaponStatusPanel"},
      {_pauseButton == nullptr, "_pauseButton"},
      {_debugHUD == nullptr, "_debugHUD"},
  };
  // clang-format on
  for (const auto& [isMissing, part] : missing)
    if (isMissing) engine::Log::Warning(std::string("UIGameHUD.Init() ") + part + " == null!");

  _characterEvents = characterEvents;
  _levelData = level;
  // Handlers compare their hub with this pointer, so binding a new hub silences those left on the
  // previous one.
  _gameEvents = gameEvents;
  _gameState = gameState;
  _heroCharacter = engine::Ref<Character>(hero);
  // A HUD initialised for another battle must not inherit the end of the last one, which would
  // block pausing.
  _battleOver = false;

  if (_hero && hero && characterEvents) _hero->Init(*hero, *characterEvents, true, true);
  if (UIMenuPausePanel* pause = _pausePanel.get()) pause->Init(gameEvents, gameStats, gameState);
  // Cleared first so that no transform from an earlier Init survives when the weapon bar is
  // missing.
  _weaponRectTransform = nullptr;
  if (_weaponSelector) {
    if (hero && gameState && gameEvents)
      _weaponSelector->Init(*hero, *gameState, *gameEvents, hero->GetWeapons());
    _weaponRectTransform = engine::Ref<engine::RectTransform>(_weaponSelector->rectTransform());
    if (!_weaponRectTransform)
      engine::Log::Warning("UIGameHUD.Init() _weaponRectTransform == null!");
  }
  // With no level, or one whose objective is not wave based, the whole bar object is switched off.
  if (level && level->IsObjectiveWaveBased()) {
    if (UILevelWavesBar* bar = _waveBar.get()) bar->Init(*level);
  } else if (engine::Object* bar = _waveBarObject.get()) {
    bar->SetActive(false);
  }
  if (UIGameIntroPanel* intro = _introPanel.get(); intro && level)
    intro->SetWaveCount(level->GetWaveMaxCount());
  if (gameEvents) Subscribe(*gameEvents);
  if (_weaponStatusPanel) _weaponStatusPanel->RegisterEvents();
  // Has to follow the lookup of _weaponRectTransform above, without which hiding does nothing.
  HideWeapons(true);
  if (UIGameButton* pause = _pauseButton.get()) {
    // The back key raises the same click, so the conditions for pausing are tested inside
    // OnPauseAction.
    Extensions::OnClick(*pause, this, &UIGameHUD::OnPauseAction);
    pause->ActivateOnBackKey();
  }

  // Calling front() on an empty list is undefined, so a level without waves must not reach the
  // debug text.
  if (!level || level->Config().Waves.empty()) {
    engine::Log::Warning("Debug text could cause a crash...");
  } else if (UIMenuCheat::ShowDebugHUD()) {
    // Layers are shown one higher than stored: a SpawnLayerMin of 0 reads as "Layer Min: 1".
    const WaveConfig& wave = level->Config().Waves.front();
    if (DebugHUD* debug = _debugHUD.get())
      debug->SetText(level->LevelTitle() + "\nMax monster: " + std::to_string(wave.MaxMonster) +
                     "\nLayer Min: " + std::to_string(wave.SpawnLayerMin + 1) +
                     "\nLayer Max: " + std::to_string(wave.SpawnLayerMax + 1));
  }
}

// The hub belongs to the battle controller, which a scene load may destroy before or after this
// HUD: the handlers hold the HUD weakly and act only for the hub the HUD is bound to now, so
// neither side has to outlive the other and nothing is removed from a hub that may be gone.
void UIGameHUD::Subscribe(GameEvents& hub) {
  engine::Ref<UIGameHUD> self(this);
  // The captured hub address is only compared, never dereferenced, so the hub may already be gone.
  GameEvents* bound = &hub;
  auto ifBound = [self, bound](auto&& act) {
    UIGameHUD* hud = self.get();
    if (hud && hud->_gameEvents == bound) act(*hud);
  };
  hub.ComboUpdatedEvent.Add(
      [ifBound](int n) { ifBound([n](UIGameHUD& h) { h.OnComboUpdated(n); }); });
  hub.RoundEndedEvent.Add([ifBound] { ifBound([](UIGameHUD& h) { h.OnRoundEnded(); }); });
  // Both endings, lost or finished, set the one flag that IsBattleInPlay reads; only Init clears
  // it.
  hub.GameOverEvent.Add([ifBound] { ifBound([](UIGameHUD& h) { h._battleOver = true; }); });
  hub.LevelFinishedEvent.Add(
      [ifBound](LevelData*) { ifBound([](UIGameHUD& h) { h._battleOver = true; }); });
}

void UIGameHUD::UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons) {
  if (_weaponSelector) _weaponSelector->UpdateWeapons(equippedWeapons);
}

// Swaps the hero without touching the hub subscriptions, and reuses the character events stored by
// Init. A null hero just clears the reference, after which IsBattleInPlay is false.
void UIGameHUD::UpdateHero(Character* hero, GameState* gameState, GameEvents* gameEvents) {
  _heroCharacter = engine::Ref<Character>(hero);
  if (!hero) return;
  if (_hero && _characterEvents) _hero->Init(*hero, *_characterEvents, true, true);
  if (_weaponSelector && gameState && gameEvents)
    _weaponSelector->Init(*hero, *gameState, *gameEvents, hero->GetWeapons());
}

void UIGameHUD::ShowWeapons() {
  // Completes a slide still under way, so two tweens never pull the pivot in different directions.
  if (_weaponTweener) _weaponTweener->Complete();
  engine::RectTransform* bar = _weaponRectTransform.get();
  if (!bar) return;
  _weaponTweener = engine::UiTweens::PivotY(*bar, kWeaponsInPivotY, kWeaponSlide);
}

void UIGameHUD::HideWeapons(bool instantHide) {
  if (_weaponTweener) _weaponTweener->Complete();
  engine::RectTransform* bar = _weaponRectTransform.get();
  if (!bar) return;
  // The slide changes the pivot, not the anchored position. Going from 0 to 1.8 shifts the bar by
  // 1.8 times its height, which is 180 units for a bar 100 high.
  _weaponTweener =
      engine::UiTweens::PivotY(*bar, kWeaponsOutPivotY, instantHide ? 0 : kWeaponSlide);
  // Applies the end value before returning, so the bar is not seen in place for a frame.
  if (instantHide) _weaponTweener->Complete();
}

void UIGameHUD::OnScreenTapWhileWeaponRotating() {
  if (_weaponSelector) _weaponSelector->OnScreenTapWhileWeaponRotating();
}

void UIGameHUD::OnComboUpdated(int comboCount) {
  engine::Label* combo = _comboText.get();
  if (!combo) return;
  // A single hit is no combo, so the label shows from 2 upwards.
  if (comboCount < 2) {
    combo->SetEnabled(false);
    return;
  }
  combo->SetText("Combo x" + std::to_string(comboCount));
  // The size grows by 2 per hit and stops at ten: x2 gives 40, x5 gives 46, x10 and above give 56.
  combo->SetFontSize(static_cast<float>(36 + 2 * std::min(comboCount, 10)));
  combo->SetEnabled(true);
}

void UIGameHUD::OnRoundEnded() {
  if (_weaponSelector) _weaponSelector->OnRoundEnded();
}

bool UIGameHUD::IsBattleInPlay() const {
  // A null hub means no battle has been bound yet.
  if (_battleOver || !_gameEvents) return false;
  // The state is asked as well as the flag, so either source is enough to end play.
  if (_gameState && _gameState->HasGameEnded) return false;
  const Character* hero = _heroCharacter.get();
  return hero && !hero->IsDead();
}

void UIGameHUD::OnPauseAction() {
  UIMenuPausePanel* pause = _pausePanel.get();
  if (!pause || !IsBattleInPlay()) return;
  // Still closing (its back key may come in the same frame as this one): no new pause yet.
  if (pause->gameObject().activeSelf()) return;
  // Over any open menu (the continue offer, the pause popup itself) the pause does nothing.
  if (UIMenuStack::Instance().Peek() != nullptr) return;
  // The hub is known to be non-null here because IsBattleInPlay returned true. Listeners hear of
  // the pause before the popup is shown.
  _gameEvents->OnGamePaused();
  pause->Show();
}

// Moves the waves bar and pause button off their places and stores where they belong. A second
// call before ShowHUD has run would store the shifted places as targets.
void UIGameHUD::PrepareTransition() {
  engine::RectTransform* bar =
      _waveBarObject ? engine::RectTransform::Find(*_waveBarObject.get()) : nullptr;
  const float barHeight = bar ? bar->rect().height : 0;
  if (bar) {
    _levelBarTargetY = bar->anchoredPosition().y;
    // A bar 60 high resting at -10 goes to 110, while a button at -10 goes to 50.
    bar->SetAnchoredPosition({bar->anchoredPosition().x, _levelBarTargetY + 2 * barHeight});
  }
  if (UIGameButton* button = _pauseButton.get())
    if (engine::RectTransform* rt = engine::RectTransform::Find(button->gameObject())) {
      _pauseButtonTargetY = rt->anchoredPosition().y;
      rt->SetAnchoredPosition({rt->anchoredPosition().x, _pauseButtonTargetY + barHeight});
    }
}

// Without an earlier PrepareTransition both targets are still 0, and the parts would slide there
// instead.
void UIGameHUD::ShowHUD(std::function<void()> onHUDShown) {
  if (UIGameButton* button = _pauseButton.get())
    if (engine::RectTransform* rt = engine::RectTransform::Find(button->gameObject()))
      engine::UiTweens::AnchorPosY(*rt, _pauseButtonTargetY, TransitionDuration);
  engine::RectTransform* bar =
      _waveBarObject ? engine::RectTransform::Find(*_waveBarObject.get()) : nullptr;
  if (!bar) {
    // With no bar there is no tween to carry the callback, so it runs at once and the caller is
    // not left waiting.
    if (onHUDShown) onHUDShown();
    return;
  }
  // The bar's tween alone reports completion; the button's has the same duration.
  engine::UiTweens::AnchorPosY(*bar, _levelBarTargetY, TransitionDuration)
      ->OnComplete(std::move(onHUDShown));
}

void UIGameHUD::OnDestroy() {
  if (_weaponTweener) {
    // Moved into a local first, so the member is already empty if Kill leads back into this HUD.
    engine::TweenPtr tween = std::move(_weaponTweener);
    tween->Kill();
  }
  // Balances the RegisterEvents call in Init. The hub handlers need no removal, as they hold the
  // HUD weakly.
  if (_weaponStatusPanel) _weaponStatusPanel->UnregisterEvents();
}
