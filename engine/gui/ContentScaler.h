#pragma once

#include "engine/core/Object.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::gui {

// The UI's design resolution as a scene component: setting it makes the UI scale the window from
// that size (the stage follows at the next layout pass).
class ContentScaler final : public Component {
 public:
  float designResolutionX() const { return UiEventSystem::Get().referenceResolution().x; }
  float designResolutionY() const { return UiEventSystem::Get().referenceResolution().y; }
  void SetDesignResolution(float width, float height) {
    UiEventSystem::Get().SetReferenceResolution({width, height});
  }
};

}  // namespace engine::gui
