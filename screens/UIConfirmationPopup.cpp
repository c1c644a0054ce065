/*
 * Wires a popup's optional widgets to texts and one action supplied by the caller. Awake binds
 * closing, while Init can run again to rewrite the labels and the background. A missing widget
 * skips only the steps that need it.
 */
#include "screens/UIConfirmationPopup.h"

#include "foundation/utils/Extensions.h"
#include "screens/UIGameButton.h"

UIConfirmationPopup::UIConfirmationPopup(const Fields& fields)
    : _closeButton(fields.closeButton),
      _confirmationButton(fields.confirmationButton),
      _confirmationBackgroundSprite(fields.confirmationBackgroundSprite),
      _titleText(fields.titleText),
      _messageText(fields.messageText),
      _buttonLabelText(fields.buttonLabelText) {}

void UIConfirmationPopup::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* close = _closeButton.get()) {
    // Hide is named through UIMenu, so the cast gives the target that same class.
    Extensions::OnClick(*close, static_cast<UIMenu*>(this), &UIMenu::Hide);
    close->ActivateOnBackKey();
  }
}

void UIConfirmationPopup::Init(const std::string& title, const std::string& confirmationMessage,
                               const std::string& confirmationButtonLabel,
                               std::function<void()> onContinue, bool isNegative) {
  if (engine::Label* label = _titleText.get()) label->SetText(title);
  if (engine::Label* label = _messageText.get()) label->SetText(confirmationMessage);
  if (engine::Label* label = _buttonLabelText.get()) label->SetText(confirmationButtonLabel);
  if (UIGameButton* confirm = _confirmationButton.get()) {
    // An action has no identity to replace, so each Init adds one more.
    if (onContinue) confirm->onClick.Add(std::move(onContinue));
    // AddOnUpSound returns early while the button holds a clip, so a second Init does not double
    // the click sound.
    confirm->AddOnUpSound();
  }
  if (engine::Image* background = _confirmationBackgroundSprite.get())
    background->SetSprite(isNegative ? kNegativeButton : kButton);
}
