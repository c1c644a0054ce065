/*
 * Copies the latest list of reward pointers without owning the rewards; a second Init replaces the
 * list instead of extending it.
 */
#include "battle/PlainBattleEndPanel.h"

#include "battle/BattleSeam.h"

BattleEndPanel& BattleEndPanel::Current() {
  return BattleSeam<BattleEndPanel, PlainBattleEndPanel>::Current();
}

void BattleEndPanel::Set(std::unique_ptr<BattleEndPanel> panel) {
  BattleSeam<BattleEndPanel, PlainBattleEndPanel>::Set(std::move(panel));
}

void PlainBattleEndPanel::Init(const std::vector<Reward*>& cardRewards) {
  ++InitCalls;
  Cards = cardRewards;
}
