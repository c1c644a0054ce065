#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "progression/Reward.h"
#include "screens/UIMenu.h"

class UIRewardsController;

// After a won battle with cards: reveals the cards through a rewards controller of its own, then
// returns to the main menu.
class UIEndGamePanel final : public UIMenu {
 public:
  // Keeps copies of the cards (the battle record keeps its own, unmerged) and creates the
  // rewards controller.
  void Init(const std::vector<Reward*>& cardRewards);
  void OnFocusGained() override;
  void GoToMainMenu();

  UIRewardsController* menuRewardController() const { return _menuRewardController.get(); }
  size_t cardCount() const { return _cardRewards.size(); }

  // A copy of a reward the reveal can show (cards, loot, coin bundles, lives); null for others.
  static std::unique_ptr<Reward> CopyForDisplay(const Reward& reward);

 private:
  engine::Ref<UIRewardsController> _menuRewardController;
  std::vector<std::unique_ptr<Reward>> _cardRewards;
  bool _revealsStarted = false;
};
