#pragma once

#include "engine/core/Ref.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;

// Whether to leave the game: the close button (and the back key) hides it, the quit button
// ends the application. The application canvas pushes it.
class UIQuitAppPopup final : public UIMenuPopup {
 public:
  struct Fields {
    UIGameButton* closeButton = nullptr;
    UIGameButton* quitButton = nullptr;
  };
  UIQuitAppPopup() = default;
  explicit UIQuitAppPopup(const Fields& fields);

  void Awake() override;

 private:
  void QuitApplication();

  engine::Ref<UIGameButton> _closeButton;
  engine::Ref<UIGameButton> _quitButton;
};
