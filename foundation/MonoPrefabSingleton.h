#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "foundation/TypeName.h"

// A singleton component found in the scene or made from a template. Instance() looks for an
// active object named after T, else instantiates the resource template of that name, takes its
// T, registers it and runs Init(). A T placed in a scene registers itself when it wakes.
template <class T>
class MonoPrefabSingleton : public engine::Component {
 public:
  // The live instance, or null (with a warning) when neither the scene nor the templates hold one.
  static T* Instance();
  static bool IsCreated() { return mInstance.get() != nullptr; }

  // A T placed in a scene registers itself, whatever its object is named; a second T stays
  // unregistered and never runs Init().
  void Awake() final {
    if (mInstance.get()) return;
    mInstance = engine::Ref<T>(static_cast<T*>(this));
    Init();
  }
  void OnApplicationQuit() override {
    if (mInstance.get() == static_cast<T*>(this)) mInstance.reset();
  }

  virtual void Init() {}

 private:
  static inline engine::Ref<T> mInstance;
};

template <class T>
T* MonoPrefabSingleton<T>::Instance() {
  if (T* live = mInstance.get()) return live;
  const std::string& name = TypeName<T>();
  engine::Object* object = engine::Object::FindActive(name);
  if (!object) object = engine::Resources::Instantiate(name);
  // Building the template wakes its T, which registers and initialises itself.
  if (T* live = mInstance.get()) return live;
  T* found = object ? object->template GetComponent<T>() : nullptr;
  if (!found) {
    engine::Log::Warning("Failed to create singleton '" + name +
                         "': no object or template holds one");
    return nullptr;
  }
  mInstance = engine::Ref<T>(found);
  found->Init();
  return found;
}
