/*
 * Decides which battle the menus talk to. Two slots kept in the run's state hold the scene's
 * battle and an override, and Current looks at the override first. The slots own what they hold,
 * so setting a new one destroys the old.
 */
#include "screens/HomeBattle.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "progression/LevelData.h"

namespace {
struct HomeBattleSlot {
  std::unique_ptr<HomeBattle> battle;
  std::unique_ptr<HomeBattle> override;
};
}  // namespace

HomeBattle& HomeBattle::Current() {
  HomeBattleSlot& slots = engine::RunState<HomeBattleSlot>();
  if (slots.override) return *slots.override;
  if (!slots.battle) slots.battle = std::make_unique<PlainHomeBattle>();
  return *slots.battle;
}

void HomeBattle::SetOverride(std::unique_ptr<HomeBattle> battle) {
  engine::RunState<HomeBattleSlot>().override = std::move(battle);
}

void HomeBattle::Set(std::unique_ptr<HomeBattle> battle) {
  engine::RunState<HomeBattleSlot>().battle = std::move(battle);
}

PlainHomeBattle::PlainHomeBattle() = default;
PlainHomeBattle::~PlainHomeBattle() = default;

void PlainHomeBattle::SetLevel(std::unique_ptr<LevelData> level) { _level = std::move(level); }

void PlainHomeBattle::StartGame() {
  engine::Log::Warning("Failed to start the battle: no battle controller is in place");
}
