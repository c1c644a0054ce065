/*
 * Lowers a slider value of 3.5 to 3 when the limit is 3.
 */
#include "screens/UISliderLimited.h"

void UISliderLimited::Update() {
  engine::Slider* slider = _slider.get();
  const float limit = static_cast<float>(_valueLimit);
  if (slider && slider->value() > limit) slider->SetValue(limit);
}
