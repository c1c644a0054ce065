#include "screens/HomeBattle.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "progression/LevelData.h"

namespace {
struct HomeBattleSlot {
  std::unique_ptr<HomeBattle> battle;
};
}  // namespace

HomeBattle& HomeBattle::Current() {
  std::unique_ptr<HomeBattle>& slot = engine::RunState<HomeBattleSlot>().battle;
  if (!slot) slot = std::make_unique<PlainHomeBattle>();
  return *slot;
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
