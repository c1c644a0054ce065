/*
 * Declares the battle's states through one macro, so that each takes a single line naming the
 * callbacks it overrides. A state receives the controller with every call and keeps no battle
 * data, which lets one shared object per class serve every battle. The exception is FirstIdle in
 * GameStateIdle, a static flag that outlives a battle and is set again by the intro.
 */
#pragma once

#include "battle/IGameState.h"

// The 22 states of the game state machine. Each is a stateless singleton made on first use;
// what a state does on enter, update, message and exit is in GameStates.cpp, one block each.
class GameStateBase : public IGameState {
 public:
  // Empty defaults: a state drops the messages it does not override, and one without an update
  // waits for a message or moves on in its enter.
  void OnStateEnter(GameController& /*gameController*/) override {}
  void OnStateUpdate(GameController& /*gameController*/) override {}
  void OnStateExit(GameController& /*gameController*/) override {}
  void OnMessage(GameController& /*gameController*/, const GameStateMessage& /*message*/) override {
  }
};

// One object per class lets GoToState compare states by address. A comma outside parentheses in
// Body would be read as a further macro argument.
#define RB_GAME_STATE(Class, Body)                       \
  class Class final : public GameStateBase {             \
   public:                                               \
    static Class& Instance() {                           \
      static Class instance;                             \
      return instance;                                   \
    }                                                    \
    const char* Name() const override { return #Class; } \
    Body                                                 \
  };

// Each callback listed on a state's line needs its definition in GameStates.cpp, or the program
// does not link.
#define RB_ENTER void OnStateEnter(GameController& gameController) override;
#define RB_UPDATE void OnStateUpdate(GameController& gameController) override;
#define RB_EXIT void OnStateExit(GameController& gameController) override;
#define RB_MESSAGE \
  void OnMessage(GameController& gameController, const GameStateMessage& message) override;

// clang-format off
RB_GAME_STATE(GameStateIntro, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameStateWaveStart, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameStateStartRound, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameSpawnMonsters, RB_ENTER RB_MESSAGE)
RB_GAME_STATE(GameSpawnChests, RB_ENTER RB_MESSAGE)
RB_GAME_STATE(GameStateIdle, RB_ENTER RB_EXIT RB_MESSAGE static inline bool FirstIdle = true;)
RB_GAME_STATE(GameStateRotating, RB_ENTER RB_EXIT RB_MESSAGE)
RB_GAME_STATE(GameStateWeaponAnimation, RB_UPDATE RB_EXIT)
RB_GAME_STATE(GameStateCollectLoot, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameStateHandleMapObjects, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameStateHeroAttacking, RB_ENTER RB_UPDATE RB_EXIT)
RB_GAME_STATE(GameStateHeroPetrified, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameStateUnpetrifyHero, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameStatePrepareMonsterTurn, RB_ENTER)
RB_GAME_STATE(GameStateMonsterAttacking, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameStateMonsterMoving, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameStateEndRound, RB_ENTER RB_UPDATE)
RB_GAME_STATE(WaveCompleted, RB_ENTER)
RB_GAME_STATE(GameStateEnd, RB_ENTER)
RB_GAME_STATE(GameStateHeroDead, RB_ENTER RB_MESSAGE)
RB_GAME_STATE(GameStateOutro, RB_ENTER RB_UPDATE)
RB_GAME_STATE(GameStateEnded, RB_ENTER)
// clang-format on

#undef RB_GAME_STATE
#undef RB_ENTER
#undef RB_UPDATE
#undef RB_EXIT
#undef RB_MESSAGE
