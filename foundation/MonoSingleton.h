#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/TypeName.h"

// One live component per type T (T derives from MonoSingleton<T>). The first read of Instance()
// creates a root object named after T and adds a T; its wake-up registers it and runs Init().
// Because the instance is registered before Init() runs, an Init() that (directly or through
// another singleton) reads T::Instance() gets this same, still initialising, object.
//
// Subclasses put their set-up in Init(), not in Awake(). A second T added anywhere stays
// unregistered and never runs Init(). A destroyed instance counts as absent, so after Destroy()
// or a scene load that takes the object, the next Instance() builds a fresh one.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The live instance, created on first use. Needs a running engine.
  static T& Instance();
  // Whether a live instance is registered.
  static bool IsCreated() { return _instance.get() != nullptr; }
  // The registered instance or null; never creates one.
  static T* Create() { return _instance.get(); }

  void Awake() final;
  void OnApplicationQuit() override;

  virtual void Init() {}
  // Unregisters this instance and destroys its object at the end of the frame.
  virtual void Destroy();

 private:
  static inline engine::Ref<T> _instance;
};

template <class T>
T& MonoSingleton<T>::Instance() {
  if (T* live = _instance.get()) return *live;
  engine::Object* object = engine::Object::Create(TypeName<T>());
  T* added = object->template AddComponent<T>();
  // The wake-up registered it already, unless the new object could not wake.
  if (!_instance.get()) _instance = engine::Ref<T>(added);
  return *_instance.get();
}

template <class T>
void MonoSingleton<T>::Awake() {
  if (_instance.get()) return;
  _instance = engine::Ref<T>(static_cast<T*>(this));
  Init();
}

template <class T>
void MonoSingleton<T>::OnApplicationQuit() {
  if (_instance.get() == static_cast<T*>(this)) _instance.reset();
}

template <class T>
void MonoSingleton<T>::Destroy() {
  // Only the registered instance unregisters; a stray second component must not clear it.
  if (_instance.get() == static_cast<T*>(this)) _instance.reset();
  engine::Object::Destroy(&gameObject());
}
