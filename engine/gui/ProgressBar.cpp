/*
 * Each setter stores its number and calls Refresh, which clamps the value, resizes the bar child
 * and rewrites the percent text. Only SetValue can lead to OnValueChanged.
 */
#include "engine/gui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/TextField.h"

namespace engine::gui {

float ProgressBar::ratio() const {
  return max_ > min_ ? std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f) : 0.0f;
}

void ProgressBar::SetMin(float v) {
  if (disposed_) return;
  min_ = v;
  Refresh(false);
}

void ProgressBar::SetMax(float v) {
  if (disposed_) return;
  max_ = v;
  Refresh(false);
}

void ProgressBar::SetValue(float v) {
  if (disposed_) return;
  const float old = value_;
  value_ = v;
  Refresh(old != value_);
}

void ProgressBar::Refresh(bool notify) {
  value_ = max_ > min_ ? std::clamp(value_, min_, max_) : min_;
  if (Widget* bar = GetChild("bar")) {
    // Measured once, before the first resize; later the width is already a scaled one. A bar 200
    // wide at value 50 of 0 to 100 becomes 100.
    if (barFull_ < 0) barFull_ = bar->width();
    bar->SetWidth(barFull_ * ratio());
  }
  if (auto* title = dynamic_cast<TextField*>(GetChild("title")))
    title->SetText(std::to_string(static_cast<int>(std::lround(ratio() * 100))) + "%");
  if (notify) OnValueChanged();
}

}  // namespace engine::gui
