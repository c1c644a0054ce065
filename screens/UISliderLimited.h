#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

// Holds the slider on the same object at or below a limit: each frame a value above it is set
// back to it.
class UISliderLimited final : public engine::Component {
 public:
  explicit UISliderLimited(int valueLimit = 0) : _valueLimit(valueLimit) {}

  void SetLimit(int limit) { _valueLimit = limit; }
  int limit() const { return _valueLimit; }

  void Awake() override { _slider = GetComponent<engine::Slider>(); }
  void Update() override;

 private:
  int _valueLimit;
  engine::Ref<engine::Slider> _slider;
};
