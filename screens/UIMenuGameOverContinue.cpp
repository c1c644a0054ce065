/*
 * Presents the timed offer of a GameOverContinueManager. Init has to supply the manager before the
 * push, because OnPush starts the offer, subscribes to its two result events and fills in the
 * texts, and stops early without one. The buttons only ask the manager to accept or decline; the
 * popup closes when the matching event comes back, so a click and any other cause take the same
 * path. The bar's tween also marks the offer as open, and popping or destroying the popup ends
 * both tween and subscriptions.
 */
#include "screens/UIMenuGameOverContinue.h"

#include <string>

#include "battle/GameOverContinueManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "foundation/tables/LootProfile.h"
#include "foundation/utils/Extensions.h"
#include "foundation/utils/InlineSprites.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "screens/UIGameButton.h"
#include "screens/UIMenuStack.h"

UIMenuGameOverContinue::UIMenuGameOverContinue(const Fields& fields)
    : _purchaseContinueButton(fields.purchaseContinueButton),
      _skipContinueButton(fields.skipContinueButton),
      _progressBar(fields.progressBar),
      _priceText(fields.priceText),
      _descriptionText(fields.descriptionText) {}

void UIMenuGameOverContinue::Init(GameOverContinueManager* gameOverManager) {
  _gameOverManager = engine::Ref<GameOverContinueManager>(gameOverManager);
}

void UIMenuGameOverContinue::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* buy = _purchaseContinueButton.get()) {
    Extensions::OnClick(*buy, this, &UIMenuGameOverContinue::OnPurchaseContinueButton);
    buy->SetDisabledExplanation(kNotEnoughRubies);
  }
  if (UIGameButton* skip = _skipContinueButton.get())
    Extensions::OnClick(*skip, this, &UIMenuGameOverContinue::OnSkipContinueButton);
}

void UIMenuGameOverContinue::OnPush() {
  UIMenuPopup::OnPush();
  // The same instance may be pushed again; a true left from the last closing would make both
  // result handlers return without hiding it.
  _closing = false;
  GameOverContinueManager* manager = _gameOverManager.get();
  if (!manager) return;
  manager->StartOffer();
  if (engine::Slider* bar = _progressBar.get()) {
    // The bar restarts full, since an earlier run may have left it elsewhere. Both button handlers
    // require the tween created here, so they respond only when a progress bar is set.
    bar->SetValue(1);
    _progressBarTween = engine::UiTweens::Value(*bar, 0, GameOverContinueManager::OfferSeconds);
  }
  // Dropping an earlier subscription first keeps a repeated push from registering the handlers
  // twice.
  Unsubscribe();
  manager->OfferAcceptedEvent.Add(this, &UIMenuGameOverContinue::OnOfferAccepted);
  manager->OfferDeclinedEvent.Add(this, &UIMenuGameOverContinue::OnOfferDeclined);
  _subscribed = engine::Ref<GameOverContinueManager>(manager);

  const LootProfile price = manager->GetContinuePrice();
  // A price of 50 is shown as "50", then the loot's inline sprite, then " CONTINUE".
  if (engine::Label* label = _priceText.get())
    label->SetText(std::to_string(price.Amount) + InlineSprites::GetLootInlineSprite(price.LootId) +
                   " CONTINUE");
  if (engine::Label* label = _descriptionText.get())
    label->SetText("Hero HP: +" + std::to_string(kHealPercent) + "%");
  Player* player = App::IsCreated() ? App::Instance().Player() : nullptr;
  // A missing player counts as unable to pay, which leaves the buy button disabled with its
  // explanation.
  const bool canAfford = player && player->LootManager().CanAfford(price.LootId, price.Amount);
  if (UIGameButton* buy = _purchaseContinueButton.get()) {
    buy->SetInteractable(canAfford);
    buy->SetDisabledExplanation(kNotEnoughRubies);
  }
}

void UIMenuGameOverContinue::OnPurchaseContinueButton() {
  // The tween is null before the push and after the pop, so clicks at those times never reach the
  // manager.
  if (!_progressBarTween) return;
  if (GameOverContinueManager* manager = _gameOverManager.get()) manager->AcceptOffer();
}

void UIMenuGameOverContinue::OnSkipContinueButton() {
  if (!_progressBarTween) return;
  if (GameOverContinueManager* manager = _gameOverManager.get()) manager->DeclineOffer();
}

void UIMenuGameOverContinue::OnOfferAccepted() {
  if (_closing) return;
  _closing = true;
  // The offer closes itself, and only itself: whatever is on top stays.
  Hide();
}

void UIMenuGameOverContinue::OnOfferDeclined() {
  if (_closing) return;
  _closing = true;
  Hide();
}

void UIMenuGameOverContinue::OnPop() {
  UIMenuPopup::OnPop();
  Unsubscribe();
  EndTween();
}

void UIMenuGameOverContinue::OnDestroy() {
  Unsubscribe();
  EndTween();
}

void UIMenuGameOverContinue::Unsubscribe() {
  // OnPop and OnDestroy may both come here: the first call clears _subscribed, and later ones find
  // nothing to remove.
  if (GameOverContinueManager* manager = _subscribed.get()) {
    manager->OfferAcceptedEvent.Remove(this, &UIMenuGameOverContinue::OnOfferAccepted);
    manager->OfferDeclinedEvent.Remove(this, &UIMenuGameOverContinue::OnOfferDeclined);
  }
  _subscribed = nullptr;
}

void UIMenuGameOverContinue::EndTween() {
  if (!_progressBarTween) return;
  // The member is emptied before Kill runs, so isOfferShown is already false, and a nested
  // EndTween returns at once, if ending the tween calls back into this popup.
  engine::TweenPtr tween = std::move(_progressBarTween);
  tween->Kill(true);
}
