#include "screens/UIGameButtonStyle.h"

#include "engine/ui/Image.h"
#include "screens/UIGameButton.h"

void UIGameButtonStyle::Awake() {
  _button = GetComponent<UIGameButton>();
  if (!EnabledSprite.empty()) return;
  // The button's image, or the object's own when the button comes later.
  engine::Image* image = nullptr;
  if (UIGameButton* button = _button.get())
    image = dynamic_cast<engine::Image*>(button->targetGraphic());
  if (!image) image = GetComponent<engine::Image>();
  if (image) EnabledSprite = image->sprite();
}
