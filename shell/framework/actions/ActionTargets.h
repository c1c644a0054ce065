#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/gui/Widget.h"
#include "engine/physics/Rigidbody.h"

// Getters and setters that the actions drive. Every tween made with them is tied to the same
// target (Tweens::BindTarget or SetTarget), and the engine neither starts nor renders a tween
// whose target is gone, so they hold the target bare. A setter never writes to a widget that
// was disposed (it may still be alive until the end of the frame).
namespace tw_targets {

template <class T, class F>
auto Getter(T& target, F read) {
  T* p = &target;
  return [p, read] { return read(*p); };
}

template <class T, class F>
auto Setter(T& target, F write) {
  T* p = &target;
  return [p, write](auto value) {
    if constexpr (std::is_base_of_v<engine::gui::Widget, T>) {
      if (!p->isDisposed()) write(*p, value);
    } else {
      write(*p, value);
    }
  };
}

// The widget's position as a point with z 0.
inline engine::Vec3 WidgetXY3(const engine::gui::Widget& w) { return {w.x(), w.y(), 0}; }

}  // namespace tw_targets
