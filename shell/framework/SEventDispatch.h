#pragma once

#include <functional>

#include "shell/framework/ISRemoveAbleContainer.h"
#include "shell/framework/SLockList.h"

// The shell's notifications of one event kind type T: callbacks without arguments registered
// under an owner key (usually the subscriber) and raised in registration order. Subclasses add
// one registration operation per kind, each an Add with its kind. Re-entrance is safe as
// SLockList describes; EmitEvent walks the chain, so a raise from inside a raise of the same
// kind runs nested.
template <class T>
class SEventDispatch : public ISRemoveAbleContainer {
 public:
  using Callback = std::function<void()>;

  virtual void Add(const void* objKey, T eventType, Callback callback) {
    items.Add(objKey, eventType, std::move(callback));
  }
  void Remove(const void* objKey) override { items.Remove(objKey); }

  void EmitEvent(T eventType) {
    for (const Callback& callback : items[eventType])
      if (callback) callback();
  }

  SLockList<T, Callback> items;
};
