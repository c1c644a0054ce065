/*
 * Forwards the battle's calls to the HUD, intro, continue popup and end panel found in the scene.
 * The adapters for the HUD, popup and end panel hold no pointer: each call searches again, so they
 * can be installed before the panels are built and stay usable after a scene reload. A call that
 * finds no panel does nothing. The intro adapter alone keeps a reference, because its progress
 * query concerns the panel that was started.
 */
#include "screens/ScreensBattleSeam.h"

#include <memory>
#include <vector>

#include "battle/BattleContinuePopup.h"
#include "battle/BattleEndPanel.h"
#include "battle/BattleHud.h"
#include "battle/BattleIntroPanel.h"
#include "battle/GameOverContinueManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "screens/UIEndGamePanel.h"
#include "screens/UIGameHUD.h"
#include "screens/UIGameIntroPanel.h"
#include "screens/UIMenuGameOverContinue.h"
#include "screens/templates/BattlePanelTemplates.h"

namespace {

// The scene's one of each; the battle panel may still be inactive.
template <class T>
T* InScene() {
  return engine::Object::FindObjectOfType<T>(true);
}

class ScreensBattleHud final : public BattleHud {
 public:
  void Init(Character* hero, GameEvents* gameEvents, CharacterEvents* characterEvents,
            GameStats* gameStats, GameState* gameState, LevelData* level) override {
    if (UIGameHUD* hud = InScene<UIGameHUD>())
      hud->Init(hero, gameEvents, characterEvents, gameStats, gameState, level);
  }
  void ShowWeapons() override {
    if (UIGameHUD* hud = InScene<UIGameHUD>()) hud->ShowWeapons();
  }
  void HideWeapons(bool instantHide) override {
    if (UIGameHUD* hud = InScene<UIGameHUD>()) hud->HideWeapons(instantHide);
  }
  void UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons) override {
    if (UIGameHUD* hud = InScene<UIGameHUD>()) hud->UpdateWeapons(equippedWeapons);
  }
  void UpdateHero(Character* hero, GameState* gameState, GameEvents* gameEvents) override {
    if (UIGameHUD* hud = InScene<UIGameHUD>()) hud->UpdateHero(hero, gameState, gameEvents);
  }
  void OnScreenTapWhileWeaponRotating() override {
    if (UIGameHUD* hud = InScene<UIGameHUD>()) hud->OnScreenTapWhileWeaponRotating();
  }
  void StartGameLevelStartedAnim() override {
    if (UIGameHUD* hud = InScene<UIGameHUD>()) hud->StartGameLevelStartedAnim();
  }
  // Works on the panel object by name, not on the HUD component. Only an active panel is looked
  // for, so a repeated call changes nothing.
  void HideGamePanel() override {
    if (engine::Object* panel = engine::Object::FindActive(BattlePanelTemplates::kBattlePanelName))
      panel->SetActive(false);
  }
};

// StartAnim picks the panel and IsAnimOver then polls that same one, without another search by
// tag.
class ScreensBattleIntroPanel final : public BattleIntroPanel {
 public:
  void StartAnim(bool canUnlockChest) override {
    engine::Object* box = engine::Object::FindWithTag(UIGameIntroPanel::kTag);
    // A tagged object that lacks the component is treated like no object at all.
    UIGameIntroPanel* panel = box ? box->GetComponent<UIGameIntroPanel>() : nullptr;
    // Stored even when null, so that a panel from an earlier battle is not polled in its place.
    _panel = engine::Ref<UIGameIntroPanel>(panel);
    if (!panel) {
      // Without the panel the battle must not wait for an intro that cannot play.
      engine::Log::Warning("Failed to start the intro: no active object tagged 'GameIntroBox'");
      return;
    }
    panel->StartAnim(canUnlockChest);
  }
  bool IsAnimOver() const override {
    const UIGameIntroPanel* panel = _panel.get();
    // An empty reference counts as over, both before the first start and when the panel is gone.
    return !panel || panel->IsAnimOver();
  }

 private:
  engine::Ref<UIGameIntroPanel> _panel;
};

class ScreensBattleContinuePopup final : public BattleContinuePopup {
 public:
  // The manager is handed to the popup present now and not kept here, so a popup built later needs
  // this call again before it knows its manager.
  void SetGameOverManager(GameOverContinueManager* gameOverManager) override {
    if (UIMenuGameOverContinue* popup = InScene<UIMenuGameOverContinue>())
      popup->Init(gameOverManager);
  }
  void Show() override {
    if (UIMenuGameOverContinue* popup = InScene<UIMenuGameOverContinue>()) popup->Show();
  }
};

class ScreensBattleEndPanel final : public BattleEndPanel {
 public:
  // The rewards likewise go straight to the current panel; Show is a separate call and passes
  // none.
  void Init(const std::vector<Reward*>& cardRewards) override {
    if (UIEndGamePanel* panel = InScene<UIEndGamePanel>()) panel->Init(cardRewards);
  }
  void Show() override {
    if (UIEndGamePanel* panel = InScene<UIEndGamePanel>()) panel->Show();
  }
};

}  // namespace

// Each Set receives ownership of its adapter.
void InstallBattleScreensSeam() {
  BattleHud::Set(std::make_unique<ScreensBattleHud>());
  BattleIntroPanel::Set(std::make_unique<ScreensBattleIntroPanel>());
  BattleContinuePopup::Set(std::make_unique<ScreensBattleContinuePopup>());
  BattleEndPanel::Set(std::make_unique<ScreensBattleEndPanel>());
}
