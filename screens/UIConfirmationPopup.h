#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;

// A title, a message and one confirm button that runs the caller's action; the close button
// (and the back key) hides it. The popup never closes itself on confirm: the action decides.
class UIConfirmationPopup final : public UIMenuPopup {
 public:
  static constexpr const char* kNegativeButton = "UI/btn_red";
  static constexpr const char* kButton = "UI/btn_selection";

  struct Fields {
    UIGameButton* closeButton = nullptr;
    UIGameButton* confirmationButton = nullptr;
    engine::Image* confirmationBackgroundSprite = nullptr;
    engine::Label* titleText = nullptr;
    engine::Label* messageText = nullptr;
    engine::Label* buttonLabelText = nullptr;
  };
  UIConfirmationPopup() = default;
  explicit UIConfirmationPopup(const Fields& fields);

  // Fills the labels, adds onContinue to the confirm button (a second Init adds another, and
  // both run) and picks the button's background. The caller shows the popup.
  void Init(const std::string& title, const std::string& confirmationMessage,
            const std::string& confirmationButtonLabel, std::function<void()> onContinue,
            bool isNegative);

  // Binds the close button to Hide and to the back key.
  void Awake() override;

 private:
  engine::Ref<UIGameButton> _closeButton;
  engine::Ref<UIGameButton> _confirmationButton;
  engine::Ref<engine::Image> _confirmationBackgroundSprite;
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _messageText;
  engine::Ref<engine::Label> _buttonLabelText;
};
