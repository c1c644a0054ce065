#pragma once

#include <memory>
#include <vector>

class Reward;

// The end panel that shows the cards won in a battle, as the battle controller sees it: given
// the cards, then shown; its button returns to the main menu (App::LoadMainMenuFromGame with
// MenuType::Default). The cards belong to the battle record, which lives until the scene is
// left. The screens put theirs in place with Set; until then PlainBattleEndPanel records what it
// was told. Kept per run of the engine.
class BattleEndPanel {
 public:
  virtual ~BattleEndPanel() = default;

  // Keeps the cards to show and creates its rewards controller.
  virtual void Init(const std::vector<Reward*>& cardRewards) = 0;
  // UIMenu.Show: pushes the panel onto the menu stack.
  virtual void Show() = 0;

  static BattleEndPanel& Current();
  // Null puts the plain one back.
  static void Set(std::unique_ptr<BattleEndPanel> panel);
};
