#pragma once

#include "engine/core/Object.h"

// The content of the menu HUD's banner. OnShown runs once the banner has slid in.
class UINotificationPanel : public engine::Component {
 public:
  virtual void OnShown() {}
};
