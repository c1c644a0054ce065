/*
 * Carries a battle from intro to end, one phase at a time: a state's enter starts work on the
 * GameController, and its update or a message decides when to move on. A usual round runs through
 * StartRound, a spawn if one is due, Idle, Rotating, WeaponAnimation, loot, map objects, the
 * hero's attack, the monsters' attack and move, then EndRound, which starts another round, closes
 * the wave or ends the battle. A petrified hero goes from Idle to the monsters' turn without
 * attacking. Some states move on inside their own enter, so several can pass in a single call.
 */
#include "battle/GameStates.h"

#include "battle/GameController.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/GameStateMachine.h"
#include "battle/GameStateMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "foundation/utils/MonoExtensions.h"
#include "progression/GameEvents.h"
#include "progression/LevelData.h"

namespace {

// Unless the machine refuses the move, the next state's enter has already run when this returns,
// along with any moves made inside it; code after a call works with the new state current.
void Go(GameController& controller, IGameState& next) {
  controller.FSM().GoToState(controller, next);
}
// Scaled seconds since the last move. The machine adds the frame's delta before it updates the
// state, so the current frame is already counted.
float TimeIn(GameController& controller) { return controller.FSM().TimeInState; }
using Kind = GameStateMessage::Kind;

}  // namespace

// --- Intro ------------------------------------------------------------------------------------
void GameStateIntro::OnStateEnter(GameController& gameController) {
  // The flag is static and still false from an earlier battle, so each intro has to set it again.
  GameStateIdle::FirstIdle = true;
  gameController.StartIntroGameFlow();
}
void GameStateIntro::OnStateUpdate(GameController& gameController) {
  if (gameController.IsIntroGameFlowFinished()) Go(gameController, GameStateWaveStart::Instance());
}

// --- WaveStart --------------------------------------------------------------------------------
void GameStateWaveStart::OnStateEnter(GameController& gameController) {
  gameController.StartWave();
}
void GameStateWaveStart::OnStateUpdate(GameController& gameController) {
  // A hero who is not petrified leaves on the first update; a petrified one holds the wave start
  // for 1.5 seconds.
  if (!gameController.IsHeroPetrified() || TimeIn(gameController) >= 1.5f)
    Go(gameController, GameStateStartRound::Instance());
}

// --- StartRound -------------------------------------------------------------------------------
void GameStateStartRound::OnStateEnter(GameController& gameController) {
  gameController.StartRound();
}
void GameStateStartRound::OnStateUpdate(GameController& gameController) {
  if (!gameController.IsNewRoundReady()) return;
  // Monsters come before the end chest. When both are due, GameSpawnMonsters asks about the chest
  // again once its spawn is done.
  if (gameController.MustSpawnMoreMonsters())
    Go(gameController, GameSpawnMonsters::Instance());
  else if (gameController.CanSpawnEndGameChest())
    Go(gameController, GameSpawnChests::Instance());
  else
    Go(gameController, GameStateIdle::Instance());
}

// --- SpawnMonsters ----------------------------------------------------------------------------
void GameSpawnMonsters::OnStateEnter(GameController& gameController) {
  // True means a spawn is under way and the state waits for MonsterSpawned. On false there is no
  // message to wait for, so the choice between chest and idle is made here.
  if (gameController.SpawnMonsters()) return;
  if (gameController.CanSpawnEndGameChest())
    Go(gameController, GameSpawnChests::Instance());
  else
    Go(gameController, GameStateIdle::Instance());
}
void GameSpawnMonsters::OnMessage(GameController& gameController, const GameStateMessage& message) {
  if (message.kind() != Kind::MonsterSpawned) return;
  if (gameController.CanSpawnEndGameChest())
    Go(gameController, GameSpawnChests::Instance());
  else
    Go(gameController, GameStateIdle::Instance());
}

// --- SpawnChests ------------------------------------------------------------------------------
void GameSpawnChests::OnStateEnter(GameController& gameController) { gameController.SpawnChests(); }
// The chest reports its arrival with the same MonsterSpawned message as the monsters, and this
// state has no other way out.
void GameSpawnChests::OnMessage(GameController& gameController, const GameStateMessage& message) {
  if (message.kind() == Kind::MonsterSpawned) Go(gameController, GameStateIdle::Instance());
}

// --- Idle -------------------------------------------------------------------------------------
void GameStateIdle::OnStateEnter(GameController& gameController) {
  // Checked before OnIdle, so a round whose petrification has run out goes through
  // GameStateUnpetrifyHero first and calls OnIdle only when it comes back here.
  if (gameController.IsHeroPetrified() && gameController.GetPetrifiedTurnRemaining() == 0) {
    Go(gameController, GameStateUnpetrifyHero::Instance());
    return;
  }
  gameController.OnIdle();
  // Turns remain, so the hero loses the weapon choice and the attack for this round.
  if (gameController.IsHeroPetrified()) {
    Go(gameController, GameStateHeroPetrified::Instance());
    return;
  }
  // The first idle of a battle starts the rotation at once, without showing the weapons or waiting
  // for a tap.
  if (FirstIdle) {
    Go(gameController, GameStateRotating::Instance());
    return;
  }
  gameController.ShowWeapons();
}
// Runs on every way out, so a first idle that leaves for one of the petrified states uses up the
// flag too.
void GameStateIdle::OnStateExit(GameController& /*gameController*/) { FirstIdle = false; }
void GameStateIdle::OnMessage(GameController& gameController, const GameStateMessage& message) {
  if (message.kind() == Kind::WeaponSelected) {
    const bool isNew = static_cast<const WeaponSelected&>(message).IsNewWeapon;
    // The move completes before ShowShapeField, so the rotation has started by then. A
    // WeaponConfirmed sent right after this message already reaches GameStateRotating and goes on
    // to the weapon animation.
    Go(gameController, GameStateRotating::Instance());
    if (isNew) gameController.ShowShapeField();
  } else if (message.kind() == Kind::UserTap) {
    gameController.OnScreenTapWhileWeaponRotating();
  }
}

// --- Rotating ---------------------------------------------------------------------------------
void GameStateRotating::OnStateEnter(GameController& gameController) {
  gameController.Events().OnWeaponRotationStarted();
  gameController.StartRotation();
  // In the first round the rotation can start without a weapon having been tapped, so no
  // WeaponSelected would show the shape field.
  if (gameController.State().TotalRoundCount == 1) gameController.ShowShapeField();
}
// Undoes the enter and also hides the weapons menu, which Idle may have opened; doing it here
// covers any move out of the state.
void GameStateRotating::OnStateExit(GameController& gameController) {
  gameController.Events().OnWeaponRotationStopped();
  gameController.StopRotation();
  gameController.HideWeaponsMenu();
}
void GameStateRotating::OnMessage(GameController& gameController, const GameStateMessage& message) {
  switch (message.kind()) {
    case Kind::WeaponConfirmed:
      Go(gameController, GameStateWeaponAnimation::Instance());
      break;
    // Choosing another weapon keeps the rotation going and only shows the field again; just the
    // confirmation ends the state.
    case Kind::WeaponSelected:
      if (static_cast<const WeaponSelected&>(message).IsNewWeapon) gameController.ShowShapeField();
      break;
    case Kind::UserTap:
      gameController.OnScreenTapWhileWeaponRotating();
      break;
    default:
      break;
  }
}

// --- WeaponAnimation --------------------------------------------------------------------------
void GameStateWeaponAnimation::OnStateUpdate(GameController& gameController) {
  if (TimeIn(gameController) >= 0.4f) Go(gameController, GameStateCollectLoot::Instance());
}
// The shape stays visible for the 0.4 seconds of the state and is hidden before the loot is
// collected.
void GameStateWeaponAnimation::OnStateExit(GameController& gameController) {
  gameController.HideWeaponShape();
}

// --- CollectLoot ------------------------------------------------------------------------------
void GameStateCollectLoot::OnStateEnter(GameController& gameController) {
  // A false result skips the half second wait. If HandleMapObjects returns false as well, the
  // battle passes from the weapon animation to GameStateHeroAttacking within one update.
  if (!gameController.CollectLoot()) Go(gameController, GameStateHandleMapObjects::Instance());
}
void GameStateCollectLoot::OnStateUpdate(GameController& gameController) {
  if (TimeIn(gameController) >= 0.5f) Go(gameController, GameStateHandleMapObjects::Instance());
}

// --- HandleMapObjects -------------------------------------------------------------------------
void GameStateHandleMapObjects::OnStateEnter(GameController& gameController) {
  // Works like the loot step: true holds the state for 0.5 seconds, false goes straight to the
  // attack.
  if (!gameController.HandleMapObjects()) Go(gameController, GameStateHeroAttacking::Instance());
}
void GameStateHandleMapObjects::OnStateUpdate(GameController& gameController) {
  if (TimeIn(gameController) >= 0.5f) Go(gameController, GameStateHeroAttacking::Instance());
}

// --- HeroAttacking ----------------------------------------------------------------------------
void GameStateHeroAttacking::OnStateEnter(GameController& gameController) {
  gameController.StartHeroAttackPhase();
}
void GameStateHeroAttacking::OnStateUpdate(GameController& gameController) {
  if (!gameController.IsHeroAttackPhaseOver()) return;
  // With no monster left there is nobody to take a turn, so the round ends without the attack and
  // move phases.
  if (gameController.AreMonstersAllDead())
    Go(gameController, GameStateEndRound::Instance());
  else
    Go(gameController, GameStatePrepareMonsterTurn::Instance());
}
void GameStateHeroAttacking::OnStateExit(GameController& gameController) {
  gameController.EndHeroAttackPhase();
}

// --- HeroPetrified ----------------------------------------------------------------------------
void GameStateHeroPetrified::OnStateEnter(GameController& gameController) {
  gameController.OnPetrifiedHeroRoundStarted();
}
void GameStateHeroPetrified::OnStateUpdate(GameController& gameController) {
  // Joins the usual round at the monsters' turn, after a pause that stands in for the hero's
  // attack.
  if (TimeIn(gameController) > 2.0f) Go(gameController, GameStatePrepareMonsterTurn::Instance());
}

// --- UnpetrifyHero ----------------------------------------------------------------------------
void GameStateUnpetrifyHero::OnStateEnter(GameController& gameController) {
  gameController.UnpetrifyHero();
}
void GameStateUnpetrifyHero::OnStateUpdate(GameController& gameController) {
  // Idle is entered afresh, so its petrified checks run again before the weapons are shown.
  if (TimeIn(gameController) > 1.5f) Go(gameController, GameStateIdle::Instance());
}

// --- PrepareMonsterTurn -----------------------------------------------------------------------
void GameStatePrepareMonsterTurn::OnStateEnter(GameController& gameController) {
  // The preparation has to be finished before the attack phase starts; both happen in this one
  // call and no frame is spent in this state.
  gameController.PrepareMonsterTurn();
  Go(gameController, GameStateMonsterAttacking::Instance());
}

// --- MonsterAttacking -------------------------------------------------------------------------
void GameStateMonsterAttacking::OnStateEnter(GameController& gameController) {
  gameController.StartMonsterAttackingPhase();
}
void GameStateMonsterAttacking::OnStateUpdate(GameController& gameController) {
  gameController.UpdateAttackingMonsters();
  // Besides the monsters being done, the hero must have settled. Death is tested separately so
  // that a hero who dies in this phase does not hold the battle here waiting for idle.
  if (!gameController.AreMonstersAttacking() &&
      (gameController.IsHeroIdle() || gameController.IsHeroDead()))
    Go(gameController, GameStateMonsterMoving::Instance());
}

// --- MonsterMoving ----------------------------------------------------------------------------
namespace {
// Asked on enter and again on every update, so the phase can be left out entirely or cut short
// while monsters are moving.
bool IsMoveSkipped(GameController& controller) {
  return controller.State().IsLevelCompleted() || controller.AreMonstersAllDead() ||
         controller.IsHeroDead();
}
}  // namespace

void GameStateMonsterMoving::OnStateEnter(GameController& gameController) {
  // When the move is skipped nothing is started, and the next update goes on to GameStateEndRound.
  if (!IsMoveSkipped(gameController)) gameController.StartMonsterMovingPhase();
}
void GameStateMonsterMoving::OnStateUpdate(GameController& gameController) {
  if (IsMoveSkipped(gameController)) {
    Go(gameController, GameStateEndRound::Instance());
    return;
  }
  gameController.UpdateMovingMonsters();
  if (!gameController.AreMonstersMoving()) Go(gameController, GameStateEndRound::Instance());
}

// --- EndRound ---------------------------------------------------------------------------------
void GameStateEndRound::OnStateEnter(GameController& gameController) { gameController.EndRound(); }
// A dead hero is tested before a completed wave, so the wave is not closed here when both hold;
// GameStateEnd then decides between victory and defeat.
void GameStateEndRound::OnStateUpdate(GameController& gameController) {
  if (gameController.IsHeroDead())
    Go(gameController, GameStateEnd::Instance());
  else if (gameController.IsCurrentWaveCompleted())
    Go(gameController, WaveCompleted::Instance());
  else
    Go(gameController, GameStateStartRound::Instance());
}

// --- WaveCompleted ----------------------------------------------------------------------------
void WaveCompleted::OnStateEnter(GameController& gameController) {
  gameController.EndWave();
  // Asked after EndWave, so the answer takes in whatever closing the wave changed.
  if (gameController.State().IsLevelCompleted())
    Go(gameController, GameStateEnd::Instance());
  else
    Go(gameController, GameStateWaveStart::Instance());
}

// --- End --------------------------------------------------------------------------------------
void GameStateEnd::OnStateEnter(GameController& gameController) {
  // Completion wins over death: if the level is completed and the hero is dead, the battle counts
  // as completed and no continue is offered.
  if (gameController.State().IsLevelCompleted()) {
    gameController.OnLevelCompleted();
    Go(gameController, GameStateOutro::Instance());
  } else if (gameController.IsHeroDead()) {
    gameController.OnHeroDead();
    Go(gameController, GameStateHeroDead::Instance());
  } else {
    engine::Log::Warning(
        "Hero is supposed to be dead, if the game has ended and monster are still on the map");
    Go(gameController, GameStateOutro::Instance());
  }
}

// --- HeroDead ---------------------------------------------------------------------------------
void GameStateHeroDead::OnStateEnter(GameController& gameController) {
  if (!gameController.IsHeroDead()) {
    engine::Log::Warning(
        "GameStateHeroDead() Hero is supposed to be dead. We can't offer the continue...");
    Go(gameController, GameStateOutro::Instance());
    return;
  }
  // Without a manager, or when it has no offer to make, the outro starts at once.
  GameOverContinueManager* offer = gameController.GameOverManager();
  if (offer && offer->CanOfferContinue()) {
    // Detached: a scene load before it runs takes the host, and the popup stays hidden.
    engine::Ref<GameController> controller(&gameController);
    // The popup comes 0.35 seconds after the death. From here on the state has no timer of its own
    // and stays until the offer is accepted or declined.
    MonoExtensions::Execute(0.35f, [controller] {
      if (GameController* c = controller.get()) c->ShowGameOverContinue();
    });
    return;
  }
  Go(gameController, GameStateOutro::Instance());
}
void GameStateHeroDead::OnMessage(GameController& gameController, const GameStateMessage& message) {
  if (message.kind() == Kind::GameOverContinueAccepted) {
    // The round is ended a second time through GameStateEndRound. The hero must be alive again by
    // its next update, otherwise it sends the battle back to GameStateEnd.
    gameController.PushAllMonstersBack(1);
    Go(gameController, GameStateEndRound::Instance());
  } else if (message.kind() == Kind::GameOverContinueDeclined) {
    Go(gameController, GameStateOutro::Instance());
  }
}

// --- Outro ------------------------------------------------------------------------------------
void GameStateOutro::OnStateEnter(GameController& gameController) {
  gameController.StartEndGameFlow();
}
void GameStateOutro::OnStateUpdate(GameController& gameController) {
  // Polled each frame; GameStateEnded then calls OnEndGame from its enter and has no update or
  // message handling.
  if (gameController.IsEndGameFlowFinished()) Go(gameController, GameStateEnded::Instance());
}

// --- Ended ------------------------------------------------------------------------------------
void GameStateEnded::OnStateEnter(GameController& gameController) { gameController.OnEndGame(); }
