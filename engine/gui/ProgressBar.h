#pragma once

#include "engine/gui/Panel.h"

namespace engine::gui {

// A bar between min and max: its child "bar" is as wide as the value's share of the bar's
// full width (its width when first seen), and its child text "title" shows the share in whole
// percent ("40%").
class ProgressBar : public Panel {
 public:
  float min() const { return min_; }
  float max() const { return max_; }
  float value() const { return value_; }
  void SetMin(float v);
  void SetMax(float v);
  // Kept within min..max.
  void SetValue(float v);
  // The value's share of the range, 0 to 1 (0 for an empty range).
  float ratio() const;

 protected:
  void Refresh(bool notify);
  virtual void OnValueChanged() {}

 private:
  float min_ = 0, max_ = 100, value_ = 50;
  float barFull_ = -1;
};

}  // namespace engine::gui
