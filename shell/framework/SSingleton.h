#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

// The shell's one singleton form: one live component per type T (T derives from SSingleton<T>),
// kept across scene loads. It is either placed in a scene or made on first use of Instance() on
// an object named after T (or T::kObjectName, when T names one). The first to wake registers itself
// and runs Init(); any later one destroys its own object (the boot scene runs again after a full
// reset, the kept one stays). A destroyed instance counts as absent.
template <class T>
class SSingleton : public engine::Component {
 public:
  // The live instance or null; never creates one.
  static T* instance() { return _instance.get(); }
  static bool IsCreated() { return _instance.get() != nullptr; }
  // The live instance, created on first use. Needs a running engine.
  static T& Instance() {
    if (T* live = _instance.get()) return *live;
    if constexpr (requires { T::kObjectName; })
      engine::Object::Create(T::kObjectName)->template AddComponent<T>();
    else
      engine::Object::Create(engine::TypeName<T>())->template AddComponent<T>();
    return *_instance.get();
  }

  void Awake() final {
    if (T* live = _instance.get(); live && live != this) {
      engine::Object::Destroy(&gameObject());
      return;
    }
    _instance = engine::Ref<T>(static_cast<T*>(this));
    engine::Object::DontDestroyOnLoad(&gameObject());
    Init();
  }

 protected:
  // The one-time set-up of the registered instance.
  virtual void Init() {}
  // Whether this is the registered instance (a duplicate waits for its destruction).
  bool IsInstance() const { return _instance.get() == static_cast<const T*>(this); }

 private:
  static inline engine::Ref<T> _instance;
};
