#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

// The battle background: shows a world's skin (its background, two overlays and effects), laid
// out larger on tall screens (aspect below 9 / 17), and fades in the target under the hero when
// the home page opens. Its parts are set where the object is built (WorldContent).
class WorldRenderer final : public engine::Component {
 public:
  static constexpr float kLargeScale = 1.3f;

  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<engine::SpriteRenderer> OverlayTop;
  engine::Ref<engine::SpriteRenderer> OverlayBottom;
  engine::Ref<engine::SpriteRenderer> TargetSprite;
  engine::Ref<engine::Object> FXHolder;

  // Shows the skin "World/" + skinName; a missing skin is warned about and the renderer keeps
  // what it showed.
  void Init(std::string_view skinName);
  // Waits a frame, then fades the target in from transparent white over 0.5 s.
  void ShowTarget();

  // Whether the main camera's screen counts as tall (CanvasScaleSettings::kTallestAspect).
  static bool IsLargeScreen();

 private:
  engine::Routine ShowTargetRoutine();
};
