#pragma once

#include "battle/BattleIntroPanel.h"

// The intro panel at its least: its animation is over as soon as it starts, unless a test holds
// it (HoldAnim) and ends it by setting isAnimOver.
class PlainBattleIntroPanel final : public BattleIntroPanel {
 public:
  void StartAnim(bool canUnlockChest) override;
  bool IsAnimOver() const override { return isAnimOver; }

  bool HoldAnim = false;
  bool isAnimOver = false;
  int StartAnimCalls = 0;
  bool CanUnlockChest = false;
};
