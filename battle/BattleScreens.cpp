/*
 * Holds the run's single BattleScreens, made on first use; Set destroys the previous one, so a
 * reference from Current must not be kept across it.
 */
#include "battle/BattleScreens.h"

#include "battle/PlainBattleScreens.h"
#include "engine/core/RunState.h"

namespace {
std::unique_ptr<BattleScreens>& Slot() {
  return engine::RunState<std::unique_ptr<BattleScreens>>();
}
}  // namespace

BattleScreens& BattleScreens::Current() {
  std::unique_ptr<BattleScreens>& slot = Slot();
  if (!slot) slot = std::make_unique<PlainBattleScreens>();
  return *slot;
}

void BattleScreens::Set(std::unique_ptr<BattleScreens> screens) { Slot() = std::move(screens); }
