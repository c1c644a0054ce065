#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/tables/LootProfile.h"

class GameEvents;
class Hero;

// The continue offer made when the hero dies, a component the battle controller adds when a
// battle starts. For 10 + 10 x (continues bought) rubies the player's current hero is healed by
// a quarter of its maximum health and the battle goes on; the offer runs out after 10 s of game
// time. An offer is open exactly while its timer runs.
class GameOverContinueManager final : public engine::Component {
 public:
  static constexpr const char* PriceLootId = "lootRuby";
  static constexpr int PriceBase = 10;
  static constexpr int PriceStep = 10;
  static constexpr float HealShare = 0.25f;
  static constexpr float OfferSeconds = 10.0f;
  static constexpr int MaxContinues = 100;

  GameOverContinueManager& Init(GameEvents* gameEvents, Hero* hero);

  // Opens the offer and starts its timer; a second call while open logs
  // "GameOverContinueManager can't start the timer twice!!" and changes nothing.
  void StartOffer();
  // "lootRuby", 10 + 10 x continues bought.
  LootProfile GetContinuePrice() const;
  // Open offer only: spends the price (reason gameOverContinue); when the player can't pay
  // nothing else happens and the offer stays open. Else one more continue, the player's current
  // hero healed by round-half-even(HPMax x 0.25), GameOverContinueAcceptedMessage sent,
  // OfferAcceptedEvent raised, the offer closed.
  void AcceptOffer();
  // Open offer only: GameOverContinueDeclinedMessage sent, OfferDeclinedEvent raised, closed.
  void DeclineOffer();
  // Stops the timer, when one runs; the offer is closed.
  void EndOffer();
  bool CanOfferContinue() const { return _continueCount < MaxContinues; }
  bool IsOfferOpen() const { return _timerCR.isRunning(); }
  int ContinueCount() const { return _continueCount; }

  // round-half-even(hpMax x 0.25): 10 gives 2, 14 gives 4, 6 gives 2, 7 gives 2.
  static int HealAmount(int hpMax);

  engine::Event<> OfferAcceptedEvent;
  engine::Event<> OfferDeclinedEvent;

 private:
  engine::Routine TimerRoutine();

  engine::Coroutine _timerCR;
  GameEvents* _gameEvents = nullptr;
  engine::Ref<Hero> _hero;
  int _continueCount = 0;
};
