#pragma once

#include <memory>

class GameOverContinueManager;

// The continue popup as the battle controller sees it. The controller hands it the battle's
// continue offer when the battle starts and shows it 0.35 s after the hero's death. Once shown
// the popup calls StartOffer, runs a bar from 1 to 0 over 10 s, listens to OfferAcceptedEvent and
// OfferDeclinedEvent (it closes on either), shows "{0}{1} CONTINUE" (the price's amount, then the
// loot's inline sprite) and "Hero HP: +{0}%" with 25, enables its buy button only when the player
// can afford GetContinuePrice (else "You don't have enough rubies"), and calls AcceptOffer from
// buy and DeclineOffer from skip, both only while its bar runs; closed, it stops listening and
// ends its bar. The screens put theirs in place with Set; until then PlainBattleContinuePopup
// serves, which a test drives. Kept per run of the engine.
class BattleContinuePopup {
 public:
  virtual ~BattleContinuePopup() = default;

  // The popup's gameOverManager; null clears it.
  virtual void SetGameOverManager(GameOverContinueManager* gameOverManager) = 0;
  // UIMenu.Show: pushes the popup onto the menu stack.
  virtual void Show() = 0;

  static BattleContinuePopup& Current();
  // Null puts the plain one back.
  static void Set(std::unique_ptr<BattleContinuePopup> popup);
};
