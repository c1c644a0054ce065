#pragma once

#include "battle/BattleEndPanel.h"

// The end panel at its least: it records the cards it was given and whether it was shown.
class PlainBattleEndPanel final : public BattleEndPanel {
 public:
  void Init(const std::vector<Reward*>& cardRewards) override;
  void Show() override { ++ShowCalls; }

  std::vector<Reward*> Cards;
  int InitCalls = 0;
  int ShowCalls = 0;
};
