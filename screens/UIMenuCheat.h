#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;

// The hidden debug menu: currency, cards, quest and level steps, and the battle's debug text.
// It acts only while the developer's tools are on (DebugTools): its rubies would reach the
// server wallet. A close after a command that changed what the built menus show reloads the
// scene "Game" instead of popping.
class UIMenuCheat final : public UIMenuPopup {
 public:
  static constexpr const char* kTemplate = "UI/MenuCheat";
  static constexpr int kCoins = 9999;
  static constexpr int kRubies = 100;

  struct Fields {
    UIGameButton* buttonClose = nullptr;
    UIGameButton* buttonAddLootCoins = nullptr;
    UIGameButton* buttonAddLootRubies = nullptr;
    UIGameButton* buttonAddWeaponsCards = nullptr;
    UIGameButton* buttonAddMonsterCards = nullptr;
    UIGameButton* buttonIncreaseQuestProgress = nullptr;
    UIGameButton* buttonForceQuestExpiration = nullptr;
    UIGameButton* buttonUnlockNextLevel = nullptr;
    UIGameButton* buttonUnlockNextWorld = nullptr;
    UIGameButton* buttonDebugHUD = nullptr;
    engine::Label* buttonDebugHUDLabel = nullptr;
  };
  UIMenuCheat() = default;
  explicit UIMenuCheat(const Fields& fields);

  // The run's debug-text flag (not stored).
  static bool ShowDebugHUD();
  static void SetShowDebugHUD(bool show);

  // Shows the menu when the developer's tools are on; false (nothing pushed) otherwise.
  bool Open();

  void Awake() override;
  // A push that got past Open while the tools are off is undone at once.
  void OnPush() override;
  void UpdateDebugHUDButtonLabel();

  void OnAddLootCoins();
  void OnAddLootRubies();
  void OnAddWeaponsCards();
  void OnAddMonsterCards();
  void OnIncreaseQuestProgress();
  void OnForceQuestExpiration();
  void OnUnlockNextLevel();
  void OnUnlockNextWorld();
  void OnDebugHUD();
  void OnClose();

  bool mustReloadMenu() const { return _mustReloadMenu; }
  engine::Label* buttonDebugHUDLabel() const { return _buttonDebugHUDLabel.get(); }

 private:
  engine::Ref<UIGameButton> _buttonClose;
  engine::Ref<UIGameButton> _buttonAddLootCoins;
  engine::Ref<UIGameButton> _buttonAddLootRubies;
  engine::Ref<UIGameButton> _buttonAddWeaponsCards;
  engine::Ref<UIGameButton> _buttonAddMonsterCards;
  engine::Ref<UIGameButton> _buttonIncreaseQuestProgress;
  engine::Ref<UIGameButton> _buttonForceQuestExpiration;
  engine::Ref<UIGameButton> _buttonUnlockNextLevel;
  engine::Ref<UIGameButton> _buttonUnlockNextWorld;
  engine::Ref<UIGameButton> _buttonDebugHUD;
  engine::Ref<engine::Label> _buttonDebugHUDLabel;
  bool _mustReloadMenu = false;
};
