#pragma once

#include <cstdint>
#include <string>

#include "shell/framework/TWAction.h"

// A count from _fromV to _toV (64-bit, rounded half to even) written as decimal digits into the
// template variable _key of a text field, which then shows it. Not supported on an object or
// on a widget that is no text field; a body only waits.
class TWTextTemplateValueFromTo final : public TWAction {
 public:
  TWTextTemplateValueFromTo(float duration, int64_t fromV, int64_t toV, std::string key)
      : TWAction(duration), _fromV(fromV), _toV(toV), _key(std::move(key)) {}

  using TWAction::ApplyTween;
  engine::TweenPtr ApplyTween(engine::gui::Widget& target) override;
  engine::TweenPtr ApplyTween(engine::Object& target) override;

 private:
  int64_t _fromV, _toV;
  std::string _key;
};
