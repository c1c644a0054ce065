/*
 * Binds the debug menu's buttons to commands that change the player's progress through its
 * managers. The progress commands fetch the player through ToolsPlayer and do nothing when it
 * gives null. Some of them also set _mustReloadMenu, which OnClose reads to choose between loading
 * the scene and popping. The debug text flag is kept apart from the menu, in the engine's run
 * state, so it can be read and set without an instance.
 */
#include "screens/UIMenuCheat.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "foundation/App.h"
#include "foundation/SceneSwitcher.h"
#include "foundation/tables/HeroConfig.h"
#include "foundation/tables/HeroConfigs.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/tables/WeaponConfigs.h"
#include "foundation/utils/Extensions.h"
#include "progression/CurrencyReason.h"
#include "progression/MonsterMissionManager.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerMuseumManager.h"
#include "progression/PlayerWeaponManager.h"
#include "screens/DebugTools.h"
#include "screens/UIGameButton.h"
#include "screens/UIMenuStack.h"

namespace {

// The flag lasts for the run of the engine.
struct ShowDebugHUDFlag {
  // Off until SetShowDebugHUD changes it, so in an untouched run the button reads SHOW DEBUG HUD.
  bool on = false;
};

// The player when the tools are on; commands do nothing otherwise.
Player* ToolsPlayer() {
  // IsCreated is tested before Instance is used, so a command does not reach for the application
  // object too early. The player returned below can still be null, so callers check the result.
  if (!DebugTools::Enabled() || !App::IsCreated()) return nullptr;
  return App::Instance().Player();
}

}  // namespace

UIMenuCheat::UIMenuCheat(const Fields& fields)
    : _buttonClose(fields.buttonClose),
      _buttonAddLootCoins(fields.buttonAddLootCoins),
      _buttonAddLootRubies(fields.buttonAddLootRubies),
      _buttonAddWeaponsCards(fields.buttonAddWeaponsCards),
      _buttonAddMonsterCards(fields.buttonAddMonsterCards),
      _buttonIncreaseQuestProgress(fields.buttonIncreaseQuestProgress),
      _buttonForceQuestExpiration(fields.buttonForceQuestExpiration),
      _buttonUnlockNextLevel(fields.buttonUnlockNextLevel),
      _buttonUnlockNextWorld(fields.buttonUnlockNextWorld),
      _buttonDebugHUD(fields.buttonDebugHUD),
      _buttonDebugHUDLabel(fields.buttonDebugHUDLabel) {}

bool UIMenuCheat::ShowDebugHUD() { return engine::RunState<ShowDebugHUDFlag>().on; }

void UIMenuCheat::SetShowDebugHUD(bool show) { engine::RunState<ShowDebugHUDFlag>().on = show; }

// True means that the push was requested; the opening itself runs on across later frames.
bool UIMenuCheat::Open() {
  if (!DebugTools::Enabled()) return false;
  Show();
  return true;
}

void UIMenuCheat::Awake() {
  UIMenuPopup::Awake();
  // Pairs a button field with the member function its click runs. The reference avoids copying the
  // Ref, and the table is needed only while Awake runs, since OnClick is handed the button, this
  // menu and the command. Buttons left unset are skipped by the loop.
  struct Binding {
    engine::Ref<UIGameButton>& button;
    void (UIMenuCheat::*command)();
  };
  // clang-format off
  const Binding bindings[] = {
      {_buttonClose, &UIMenuCheat::OnClose},
      {_buttonAddLootCoins, &UIMenuCheat::OnAddLootCoins},
      {_buttonAddLootRubies, &UIMenuCheat::OnAddLootRubies},
      {_buttonAddWeaponsCards, &UIMenuCheat::OnAddWeaponsCards},
      {_buttonAddMonsterCards, &UIMenuCheat::OnAddMonsterCards},
      {_buttonIncreaseQuestProgress, &UIMenuCheat::OnIncreaseQuestProgress},
      {_buttonForceQuestExpiration, &UIMenuCheat::OnForceQuestExpiration},
      {_buttonUnlockNextLevel, &UIMenuCheat::OnUnlockNextLevel},
      {_buttonUnlockNextWorld, &UIMenuCheat::OnUnlockNextWorld},
      {_buttonDebugHUD, &UIMenuCheat::OnDebugHUD},
  };
  // clang-format on
  for (const Binding& b : bindings)
    if (UIGameButton* button = b.button.get()) Extensions::OnClick(*button, this, b.command);
  // The back key goes through the close button, so it too ends in OnClose and reloads the scene
  // when a command has asked for that.
  if (UIGameButton* close = _buttonClose.get()) close->ActivateOnBackKey();
  // The flag outlives the menu and may already be on when this instance is created, so the label
  // is set from it here.
  UpdateDebugHUDButtonLabel();
}

void UIMenuCheat::OnPush() {
  UIMenuPopup::OnPush();
  if (DebugTools::Enabled()) return;
  engine::Log::Warning("Failed to open the debug menu: the developer's tools are off");
  // Hide pops only the top menu, so this relies on the menu already being the top when the stack
  // calls OnPush; otherwise it would only log another warning.
  Hide();
}

void UIMenuCheat::UpdateDebugHUDButtonLabel() {
  if (engine::Label* label = _buttonDebugHUDLabel.get())
    label->SetText(ShowDebugHUD() ? "HIDE DEBUG HUD" : "SHOW DEBUG HUD");
}

// Leaves _mustReloadMenu alone, as the ruby command does: UILootBar listens to loot changes, so
// the counters follow without a reload.
void UIMenuCheat::OnAddLootCoins() {
  if (Player* player = ToolsPlayer())
    player->LootManager().Add("lootCoin", kCoins, CurrencyReason::unknown);
}

void UIMenuCheat::OnAddLootRubies() {
  if (Player* player = ToolsPlayer())
    player->LootManager().Add("lootRuby", kRubies, CurrencyReason::unknown);
}

void UIMenuCheat::OnAddWeaponsCards() {
  Player* player = ToolsPlayer();
  if (!player) return;
  // Each click adds one card for every configured weapon and hero: with 3 weapons and 2 heroes,
  // that makes 5 cards.
  for (const WeaponConfig* weapon : WeaponConfigs::Instance().GetConfigs())
    player->WeaponManager().AddCards(weapon->Id, 1);
  for (const HeroConfig* hero : HeroConfigs::Instance().GetConfigs())
    player->HeroManager().AddCards(hero->Id, 1);
  _mustReloadMenu = true;
}

void UIMenuCheat::OnAddMonsterCards() {
  Player* player = ToolsPlayer();
  if (!player) return;
  player->MuseumManager().AddCardsToAll(1);
  _mustReloadMenu = true;
}

void UIMenuCheat::OnIncreaseQuestProgress() {
  Player* player = ToolsPlayer();
  if (!player) return;
  player->MonsterMissions().IncreaseMissionObjective();
  _mustReloadMenu = true;
}

// Does not set _mustReloadMenu, so a close after this command alone just pops the menu.
void UIMenuCheat::OnForceQuestExpiration() {
  if (Player* player = ToolsPlayer()) player->MonsterMissions().ForceExpiration();
}

void UIMenuCheat::OnUnlockNextLevel() {
  Player* player = ToolsPlayer();
  if (!player) return;
  PlayerLevelManager& levels = player->LevelManager();
  // The level step applies to the world the player selected last, so that selection decides where
  // the level is unlocked.
  levels.UnlockNextLevel(levels.GetWorldData(levels.LastSelectedWorldId()));
  _mustReloadMenu = true;
}

void UIMenuCheat::OnUnlockNextWorld() {
  Player* player = ToolsPlayer();
  if (!player) return;
  player->LevelManager().UnlockNextWorld();
  _mustReloadMenu = true;
}

void UIMenuCheat::OnDebugHUD() {
  // Tests the tools directly instead of through ToolsPlayer, because the flag needs no player. The
  // label is refreshed after the flip, so turning the flag on makes it read HIDE DEBUG HUD.
  if (!DebugTools::Enabled()) return;
  SetShowDebugHUD(!ShowDebugHUD());
  UpdateDebugHUDButtonLabel();
}

void UIMenuCheat::OnClose() {
  // Nothing in this class clears the flag, so after one command that sets it, each later close of
  // this instance loads the scene. The early return keeps Hide from popping the menu as well.
  if (_mustReloadMenu) {
    SceneSwitcher::Instance().LoadScene("Game");
    return;
  }
  Hide();
}
