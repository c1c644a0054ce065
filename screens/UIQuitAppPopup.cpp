/*
 * Connects the quit prompt's buttons to their actions in Awake, and skips a button that is not
 * set.
 */
#include "screens/UIQuitAppPopup.h"

#include "engine/core/Engine.h"
#include "foundation/utils/Extensions.h"
#include "screens/UIGameButton.h"

UIQuitAppPopup::UIQuitAppPopup(const Fields& fields)
    : _closeButton(fields.closeButton), _quitButton(fields.quitButton) {}

void UIQuitAppPopup::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* close = _closeButton.get()) {
    // The cast gives the target the same class as the member pointer passed with it.
    Extensions::OnClick(*close, static_cast<UIMenu*>(this), &UIMenu::Hide);
    close->ActivateOnBackKey();
  }
  if (UIGameButton* quit = _quitButton.get())
    Extensions::OnClick(*quit, this, &UIQuitAppPopup::QuitApplication);
}

void UIQuitAppPopup::QuitApplication() { engine::Application::Quit(); }
