/*
 * Runs a timed offer whose only open-or-closed state is the coroutine handle: StartOffer fills it
 * and EndOffer clears it. Accepting and declining both report through the battle's hub, raise
 * their own event and then close the offer. A timer that runs out takes the decline path.
 */
#include "battle/GameOverContinueManager.h"

#include <cmath>

#include "battle/GameStateMessage.h"
#include "battle/Hero.h"
#include "engine/core/Log.h"
#include "foundation/App.h"
#include "progression/GameEvents.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"

GameOverContinueManager& GameOverContinueManager::Init(GameEvents* gameEvents, Hero* hero) {
  _gameEvents = gameEvents;
  _hero = engine::Ref<Hero>(hero);
  return *this;
}

void GameOverContinueManager::StartOffer() {
  if (IsOfferOpen()) {
    engine::Log::Warning("GameOverContinueManager can't start the timer twice!!");
    return;
  }
  _timerCR = StartCoroutine(TimerRoutine());
}

engine::Routine GameOverContinueManager::TimerRoutine() {
  // The decline is made from inside the coroutine, so the handle must still count as running for
  // DeclineOffer's open check to pass.
  co_await engine::WaitForSeconds(OfferSeconds);
  DeclineOffer();
}

LootProfile GameOverContinueManager::GetContinuePrice() const {
  return LootProfile::Create(PriceLootId, PriceBase + PriceStep * _continueCount);
}

int GameOverContinueManager::HealAmount(int hpMax) {
  // Halves go to the even neighbour; a quarter of an int is exact in double.
  const double exact = hpMax * static_cast<double>(HealShare);
  // For 30 the exact share is 7.5: low is 7, which is odd, so the result is 8. For 18 it is 4.5
  // and the even 4 stays.
  const double low = std::floor(exact);
  const double fraction = exact - low;
  if (fraction > 0.5) return static_cast<int>(low) + 1;
  if (fraction < 0.5) return static_cast<int>(low);
  return std::fmod(low, 2.0) == 0.0 ? static_cast<int>(low) : static_cast<int>(low) + 1;
}

void GameOverContinueManager::AcceptOffer() {
  if (!IsOfferOpen()) return;
  Player* player = App::IsCreated() ? App::Instance().Player() : nullptr;
  if (!player) return;
  const LootProfile price = GetContinuePrice();
  if (!player->LootManager().TryExpense(price.LootId, price.Amount,
                                        CurrencyReason::gameOverContinue))
    return;
  // Counted only after the payment succeeded, so a refused payment leaves the next price
  // unchanged.
  ++_continueCount;
  if (Hero* hero = _hero.get()) player->HeroManager().Heal(HealAmount(hero->HPMax()));
  if (_gameEvents) _gameEvents->OnGameStateMessage(GameOverContinueAcceptedMessage());
  OfferAcceptedEvent.Raise();
  EndOffer();
}

void GameOverContinueManager::DeclineOffer() {
  if (!IsOfferOpen()) return;
  if (_gameEvents) _gameEvents->OnGameStateMessage(GameOverContinueDeclinedMessage());
  OfferDeclinedEvent.Raise();
  EndOffer();
}

void GameOverContinueManager::EndOffer() {
  if (_timerCR.isRunning()) StopCoroutine(_timerCR);
  _timerCR = engine::Coroutine();
}
