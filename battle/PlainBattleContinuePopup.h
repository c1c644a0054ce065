#pragma once

#include "battle/BattleContinuePopup.h"
#include "engine/core/Ref.h"

// The continue popup at its least, driven by a test: shown, it starts the offer and stays open
// until the offer is accepted or declined; Buy and Skip press its buttons.
class PlainBattleContinuePopup final : public BattleContinuePopup {
 public:
  ~PlainBattleContinuePopup() override;

  void SetGameOverManager(GameOverContinueManager* gameOverManager) override;
  void Show() override;

  // The buttons, only while shown: AcceptOffer / DeclineOffer of the manager.
  void Buy();
  void Skip();

  GameOverContinueManager* Manager() const;
  bool IsShown() const { return _shown; }
  int ShowCalls() const { return _showCalls; }

 private:
  void Close();
  void OnOfferClosed();

  engine::Ref<GameOverContinueManager> _gameOverManager;
  bool _shown = false;
  int _showCalls = 0;
};
