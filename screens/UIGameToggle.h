#pragma once

#include <limits>

#include "engine/ui/Button.h"

// A toggle that sinks by 10 while pressed (any pointer button) and comes back on release. Its
// rest height is measured at the first animated press and kept for its lifetime.
class UIGameToggle final : public engine::Toggle {
 public:
  static constexpr float kSink = 10;
  static constexpr float kDuration = 0.15f;

  bool Animate = true;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 private:
  static constexpr float kNotMeasured = std::numeric_limits<float>::max();
  float _defaultY = kNotMeasured;
};
