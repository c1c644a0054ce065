/*
 * Finishes its animation within StartAnim unless HoldAnim is set; the hold is read only there, so
 * it must be set before the call.
 */
#include "battle/PlainBattleIntroPanel.h"

#include "battle/BattleSeam.h"

BattleIntroPanel& BattleIntroPanel::Current() {
  return BattleSeam<BattleIntroPanel, PlainBattleIntroPanel>::Current();
}

void BattleIntroPanel::Set(std::unique_ptr<BattleIntroPanel> panel) {
  BattleSeam<BattleIntroPanel, PlainBattleIntroPanel>::Set(std::move(panel));
}

void PlainBattleIntroPanel::StartAnim(bool canUnlockChest) {
  ++StartAnimCalls;
  CanUnlockChest = canUnlockChest;
  isAnimOver = !HoldAnim;
}
