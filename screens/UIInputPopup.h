#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "screens/UIConfirmationPopup.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;

// The confirmation popup with a text field whose content goes to the caller's action. The
// confirm button runs nothing while the field is empty; the popup never closes itself on
// confirm (the action decides). The field takes the keyboard as the popup is pushed.
class UIInputPopup final : public UIMenuPopup {
 public:
  // The confirmation popup's parts and the field.
  struct Fields : UIConfirmationPopup::Fields {
    engine::InputField* inputText = nullptr;
  };
  UIInputPopup() = default;
  explicit UIInputPopup(const Fields& fields);

  // Fills the labels, replaces the confirm button's action (and its other listeners) with this
  // one, picks the background, empties the field and sets what it accepts: digits only, or
  // letters and digits. The caller shows the popup.
  void Init(const std::string& title, const std::string& confirmationMessage,
            const std::string& confirmationButtonLabel,
            std::function<void(const std::string&)> onContinue, bool isNegativeAction,
            bool isdigitsOnly);

  void Awake() override;
  void OnPush() override;

 private:
  engine::Ref<UIGameButton> _closeButton;
  engine::Ref<UIGameButton> _confirmationButton;
  engine::Ref<engine::Image> _confirmationBackgroundSprite;
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _messageText;
  engine::Ref<engine::Label> _buttonLabelText;
  engine::Ref<engine::InputField> _inputText;
};
