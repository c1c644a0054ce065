/*
 * Reveals copies of the won rewards once, then loads the main menu. Init has to run before the
 * panel gains focus, because it fills the list and creates the controller. The first focus hands
 * the list over, and the controller's callback leads to GoToMainMenu.
 */
#include "screens/UIEndGamePanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "foundation/App.h"
#include "foundation/MenuType.h"
#include "progression/RewardFreeCoins.h"
#include "progression/RewardHero.h"
#include "progression/RewardLife.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "screens/UIRewardsController.h"

// Tries the known reward types in turn and rebuilds the matching one from its own values. The
// flags common to all rewards are copied afterwards, and an unmatched type leaves the result null.
std::unique_ptr<Reward> UIEndGamePanel::CopyForDisplay(const Reward& reward) {
  std::unique_ptr<Reward> copy;
  if (const auto* weapon = dynamic_cast<const RewardWeapon*>(&reward))
    copy =
        std::make_unique<RewardWeapon>(weapon->WeaponId, weapon->CardCount, weapon->percentage01);
  else if (const auto* hero = dynamic_cast<const RewardHero*>(&reward))
    copy = std::make_unique<RewardHero>(hero->HeroId, hero->CardCount, hero->percentage01);
  else if (const auto* loot = dynamic_cast<const RewardLoot*>(&reward))
    copy = std::make_unique<RewardLoot>(loot->Loot, loot->percentage01, loot->IsCard());
  else if (const auto* coins = dynamic_cast<const RewardFreeCoins*>(&reward))
    copy = std::make_unique<RewardFreeCoins>(coins->RewardType(), coins->CoinsAmount);
  else if (const auto* life = dynamic_cast<const RewardLife*>(&reward))
    copy = std::make_unique<RewardLife>(life->HealingAmount, life->percentage01);
  if (copy) {
    copy->HasUnlockedSomething = reward.HasUnlockedSomething;
    copy->SetIsCard(reward.IsCard());
  }
  return copy;
}

void UIEndGamePanel::Init(const std::vector<Reward*>& cardRewards) {
  _cardRewards.clear();
  // Lets a panel that is initialised again reveal its new cards; an existing controller is reused.
  _revealsStarted = false;
  for (const Reward* reward : cardRewards) {
    if (!reward) continue;
    if (std::unique_ptr<Reward> copy = CopyForDisplay(*reward))
      _cardRewards.push_back(std::move(copy));
    else
      engine::Log::Warning("Can't handle reward type: " + reward->ToString());
  }
  if (!_menuRewardController) _menuRewardController = UIRewardsController::Create();
}

void UIEndGamePanel::OnFocusGained() {
  UIMenu::OnFocusGained();
  // The focus comes back when the controller closes, on the way to the main menu.
  if (_revealsStarted) return;
  // Set before Show, so a focus change during that call cannot start a second reveal.
  _revealsStarted = true;
  UIRewardsController* controller = _menuRewardController.get();
  if (!controller) {
    GoToMainMenu();
    return;
  }
  // The callback holds the panel weakly and does nothing if the panel is gone by then.
  engine::Ref<UIEndGamePanel> self(this);
  controller->Show(std::move(_cardRewards), [self] {
    if (UIEndGamePanel* panel = self.get()) panel->GoToMainMenu();
  });
  // Makes the list empty whatever the move left behind, so cardCount() is 0 from here on.
  _cardRewards.clear();
}

void UIEndGamePanel::GoToMainMenu() {
  if (App::IsCreated()) App::Instance().LoadMainMenuFromGame(MenuType::Default);
}
