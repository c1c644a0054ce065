#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// A world page's background: the world skin's background and overlays as UI images, laid out
// larger on tall screens, and its effects under FXHolder, drawn over the canvas like the hero.
class UIWorldRenderer final : public engine::Component {
 public:
  static constexpr int kFXSortingOrder = 101;

  struct Fields {
    engine::Image* background = nullptr;
    engine::Image* overlayTop = nullptr;
    engine::Image* overlayBottom = nullptr;
    engine::Object* fxHolder = nullptr;
  };
  explicit UIWorldRenderer(const Fields& fields)
      : Background(fields.background),
        OverlayTop(fields.overlayTop),
        OverlayBottom(fields.overlayBottom),
        FXHolder(fields.fxHolder) {}

  // Shows the skin "World/" + skinName; a missing skin is warned about and nothing changes.
  void Init(const std::string& skinName);
  // Whether the main camera's screen is narrower than 9 : 17.
  static bool IsLargeLayout();

  engine::Ref<engine::Image> Background;
  engine::Ref<engine::Image> OverlayTop;
  engine::Ref<engine::Image> OverlayBottom;
  engine::Ref<engine::Object> FXHolder;
};
