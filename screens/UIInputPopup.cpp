/*
 * Drives a prompt that asks the player for a text and hands it to an action. Awake wires the close
 * button, Init dresses the popup for one question, and OnPush focuses the field. Init has to be
 * called again for each new question, since the labels, the action and the content type stay from
 * the previous call. A part that is not set is skipped.
 */
#include "screens/UIInputPopup.h"

#include "foundation/utils/Extensions.h"
#include "screens/UIConfirmationPopup.h"
#include "screens/UIGameButton.h"

UIInputPopup::UIInputPopup(const Fields& fields)
    : _closeButton(fields.closeButton),
      _confirmationButton(fields.confirmationButton),
      _confirmationBackgroundSprite(fields.confirmationBackgroundSprite),
      _titleText(fields.titleText),
      _messageText(fields.messageText),
      _buttonLabelText(fields.buttonLabelText),
      _inputText(fields.inputText) {}

void UIInputPopup::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* close = _closeButton.get()) {
    Extensions::OnClick(*close, static_cast<UIMenu*>(this), &UIMenu::Hide);
    close->ActivateOnBackKey();
  }
}

void UIInputPopup::Init(const std::string& title, const std::string& confirmationMessage,
                        const std::string& confirmationButtonLabel,
                        std::function<void(const std::string&)> onContinue, bool isNegativeAction,
                        bool isdigitsOnly) {
  if (engine::Label* label = _titleText.get()) label->SetText(title);
  if (engine::Label* label = _messageText.get()) label->SetText(confirmationMessage);
  if (engine::Label* label = _buttonLabelText.get()) label->SetText(confirmationButtonLabel);
  if (UIGameButton* confirm = _confirmationButton.get()) {
    // Without this, a second Init would leave the earlier caller's action on the button, and one
    // click would run both.
    confirm->ClearOnClickAction();
    // The listener keeps the field, not the popup, and reads it on the click, so the action gets
    // what was typed by then and not the empty text Init leaves.
    confirm->onClick.Add([field = _inputText, action = std::move(onContinue)] {
      engine::InputField* input = field.get();
      if (!input || input->text().empty() || !action) return;
      // A copy: the action may change the field.
      const std::string text = input->text();
      action(text);
    });
    confirm->AddOnUpSound();
  }
  if (engine::Image* background = _confirmationBackgroundSprite.get())
    background->SetSprite(isNegativeAction ? UIConfirmationPopup::kNegativeButton
                                           : UIConfirmationPopup::kButton);
  if (engine::InputField* input = _inputText.get()) {
    input->SetText("");
    input->SetContentType(isdigitsOnly ? engine::ContentType::IntegerNumber
                                       : engine::ContentType::Alphanumeric);
  }
}

void UIInputPopup::OnPush() {
  if (engine::InputField* input = _inputText.get()) input->ActivateInputField();
}
