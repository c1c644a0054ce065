#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class MenuEvents;

// The short-lived hint text that rises where the player tapped. One text at a time: a new
// request ends the one on show at once and starts over. Requests come only through
// MenuEvents::TextOverlayRequestedEvent.
class UITextOverlayPanel final : public engine::Component {
 public:
  static constexpr float kAboveTap = 90;
  static constexpr float kRise = 20;
  static constexpr float kDuration = 2;
  static constexpr float kFadeDuration = 0.2f;
  static constexpr float kFadeOutAt = 1.6f;

  struct Fields {
    engine::RectTransform* canvasRect = nullptr;  // placed at the tap height
    engine::Canvas* canvas = nullptr;
    engine::Label* text = nullptr;
  };
  UITextOverlayPanel() = default;
  explicit UITextOverlayPanel(const Fields& fields)
      : _canvasRect(fields.canvasRect), _canvas(fields.canvas), _text(fields.text) {}

  // Called once by the application canvas; a second call does not double the handler.
  void Init(MenuEvents& menuEvents);
  void OnDestroy() override;

 private:
  void OnTextOverlayRequested(const std::string& text, engine::Vec3 screenPosition);

  engine::Ref<engine::RectTransform> _canvasRect;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Label> _text;
  MenuEvents* _menuEvents = nullptr;
  engine::SequencePtr _currentAnimation;
  // The label's local height before its first hint.
  std::optional<float> _restY;
};
