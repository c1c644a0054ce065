/*
 * Runs one continue offer at a time against a manager set beforehand. Show subscribes to both
 * outcomes and starts the offer, Buy or Skip asks the manager to settle it, and the manager's
 * event then closes the popup. The listeners are attached exactly while the shown flag is set.
 */
#include "battle/PlainBattleContinuePopup.h"

#include "battle/BattleSeam.h"
#include "battle/GameOverContinueManager.h"

BattleContinuePopup& BattleContinuePopup::Current() {
  return BattleSeam<BattleContinuePopup, PlainBattleContinuePopup>::Current();
}

void BattleContinuePopup::Set(std::unique_ptr<BattleContinuePopup> popup) {
  BattleSeam<BattleContinuePopup, PlainBattleContinuePopup>::Set(std::move(popup));
}

PlainBattleContinuePopup::~PlainBattleContinuePopup() { Close(); }

void PlainBattleContinuePopup::SetGameOverManager(GameOverContinueManager* gameOverManager) {
  // Closing first takes the listeners off the old manager, which can't be reached through this
  // reference once it is replaced.
  Close();
  _gameOverManager = engine::Ref<GameOverContinueManager>(gameOverManager);
}

GameOverContinueManager* PlainBattleContinuePopup::Manager() const {
  return _gameOverManager.get();
}

void PlainBattleContinuePopup::Show() {
  // Counts requests, even those ignored because the popup is already open or has no manager.
  ++_showCalls;
  GameOverContinueManager* manager = Manager();
  if (_shown || !manager) return;
  _shown = true;
  manager->OfferAcceptedEvent.Add(this, &PlainBattleContinuePopup::OnOfferClosed);
  manager->OfferDeclinedEvent.Add(this, &PlainBattleContinuePopup::OnOfferClosed);
  // Comes last so that an outcome raised during this call already finds the listeners attached.
  manager->StartOffer();
}

void PlainBattleContinuePopup::Buy() {
  if (GameOverContinueManager* manager = Manager(); _shown && manager) manager->AcceptOffer();
}

void PlainBattleContinuePopup::Skip() {
  if (GameOverContinueManager* manager = Manager(); _shown && manager) manager->DeclineOffer();
}

void PlainBattleContinuePopup::OnOfferClosed() { Close(); }

void PlainBattleContinuePopup::Close() {
  if (!_shown) return;
  _shown = false;
  if (GameOverContinueManager* manager = Manager()) {
    manager->OfferAcceptedEvent.Remove(this, &PlainBattleContinuePopup::OnOfferClosed);
    manager->OfferDeclinedEvent.Remove(this, &PlainBattleContinuePopup::OnOfferClosed);
  }
}
