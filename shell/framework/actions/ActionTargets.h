#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"
#include "engine/physics/Rigidbody.h"

// Getters and setters that the actions drive: a setter never writes to a widget that was
// disposed or to an object or body that went, and a getter then reads zero.
namespace tw_targets {

template <class T, class F>
auto Getter(T& target, F read) {
  engine::Ref<T> ref(&target);
  using R = decltype(read(target));
  return [ref, read]() -> R {
    T* p = ref.get();
    return p ? read(*p) : R{};
  };
}

template <class T, class F>
auto Setter(T& target, F write) {
  engine::Ref<T> ref(&target);
  return [ref, write](auto value) {
    T* p = ref.get();
    if constexpr (std::is_base_of_v<engine::gui::Widget, T>) {
      if (p && !p->isDisposed()) write(*p, value);
    } else {
      if (p) write(*p, value);
    }
  };
}

// The widget's position as a point with z 0.
inline engine::Vec3 WidgetXY3(const engine::gui::Widget& w) { return {w.x(), w.y(), 0}; }

}  // namespace tw_targets
