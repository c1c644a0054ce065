// The battle record: its hero and level, the chest key, and the round counters.
#include <gtest/gtest.h>

#include "battle/GameState.h"
#include "tests/battle/BattleFixture.h"

namespace {

using BattleRecord = BattleFixture;

TEST_F(BattleRecord, KeepsItsHeroAndTheChestKeyBeforeAndAfterTheStart) {
  auto* state = engine::Object::Create("GameController")->AddComponent<GameState>();
  EXPECT_FALSE(state->HasGameStarted);
  EXPECT_FALSE(state->HasGameEnded);
  EXPECT_FALSE(state->ChestUnlocked());
  EXPECT_EQ(state->CurrentHero(), nullptr);
  EXPECT_EQ(state->TotalRoundCount, 0);

  state->UnlockChest();  // the home page, before the battle starts
  TestFigure* hero = MakeFigure("hero00", Element::None, nullptr, true);
  EXPECT_EQ(&state->Init(hero, nullptr), state);
  EXPECT_EQ(state->CurrentHero(), hero);
  EXPECT_TRUE(state->ChestUnlocked());
  EXPECT_TRUE(state->HasUsedChestKey());

  engine::Object::DestroyImmediate(&hero->gameObject());
  EXPECT_EQ(state->CurrentHero(), nullptr) << "a destroyed hero counts as absent";
}

}  // namespace
