#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class UIGameButton;

// The pictures of a game button on the same object: its enabled and its disabled sprite (by
// resource path; either may be unset). An unset enabled picture takes the button image's
// picture at creation.
class UIGameButtonStyle final : public engine::Component {
 public:
  explicit UIGameButtonStyle(std::string enabledSprite = {}, std::string disabledSprite = {})
      : EnabledSprite(std::move(enabledSprite)), DisabledSprite(std::move(disabledSprite)) {}

  std::string EnabledSprite;
  std::string DisabledSprite;

  const std::string& GetStateSprite(bool isDisabled) const {
    return isDisabled ? DisabledSprite : EnabledSprite;
  }

  void Awake() override;

 private:
  engine::Ref<UIGameButton> _button;
};
