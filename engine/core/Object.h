#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Engine;
class Collider2D;

// Hears of the changes to an object that a result computed from it depends on: its local
// transform, its active flag, its place among its parent's children, children coming and going,
// and its components coming, going or being switched on or off. The UI watches what it lays out,
// so that a layout pass runs only after something changed. A child made or moved under a watched
// object is watched by the same observer; the observer outlives every object it watches.
class ObjectObserver {
 public:
  virtual void ObjectChanged(Object& object) = 0;

 protected:
  ~ObjectObserver() = default;
};

// Behaviour attached to an Object. Hook contracts (the engine calls them; all are optional):
// - Awake: once, inside AddComponent when the object is active in the hierarchy, else when it
//   first becomes active.
// - OnEnable / OnDisable: when the component becomes enabled and its object active, and back.
// - Start: once, in the first frame's start pass in which the component is enabled and active;
//   always before its first Update. A component added during a frame starts in the next frame.
// - Update / LateUpdate: every frame while enabled and active, after Start.
// - OnDestroy: once, when the component or its object is destroyed (also at quit).
// - OnApplicationPause / OnApplicationFocus / OnApplicationQuit: application events.
// - OnTriggerEnter2D / Stay / Exit: from the physics pass, to the components of both objects.
class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  Object& gameObject() const { return *object_; }
  const std::string& name() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // True from the start of its destruction (OnDisable / OnDestroy running) on.
  bool isBeingDestroyed() const { return destroyed_; }
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines: the first step runs inside the call. They stop when this component is destroyed
  // or its object deactivated. Starting on an inactive object logs a warning and does nothing.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  // Delayed calls by key, on game time; dropped when the component is destroyed.
  void Invoke(std::string key, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string key, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(std::string_view key);
  void CancelInvoke();
  bool IsInvoking(std::string_view key) const;
  bool IsInvoking() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool destroyed_ = false;
  size_t slot_ = 0;        // index in the engine's update list
  uint32_t routines_ = 0;  // routines of this component in the engine's list
};

// A scene object: name, tag, layer, active flag, transform (position, rotation about z in
// degrees, scale) and components. Owned by the engine's scene (roots) or by its parent.
class Object final : public Trackable {
 public:
  // Creates an object in the current scene, as a root or as a child of parent.
  static Object* Create(std::string name = "New Object", Object* parent = nullptr);
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  uint64_t instanceId() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Transform.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Changed();
  }
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    Changed();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Changed();
  }
  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  float rotation() const;  // world, degrees about z
  void SetRotation(float degrees);
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  // Hierarchy.
  Object* parent() const { return parent_; }
  // Keeps the world position, rotation and scale when worldPositionStays, else the local ones.
  void SetParent(Object* newParent, bool worldPositionStays = true);
  Object* root();
  size_t childCount() const { return children_.size(); }
  Object* GetChild(size_t index) const;
  std::vector<Object*> children() const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Object& ancestor) const;    // true for the object itself too
  Object* FindChild(std::string_view name) const;  // direct child, inactive included
  Object* Find(std::string_view path) const;       // "a/b" below this object

  // Components.
  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Scene queries.
  static Object* FindActive(std::string_view nameOrPath);
  static Object* FindWithTag(std::string_view tag);
  static std::vector<Object*> FindObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Destroy runs at the end of the frame (or after delay seconds of game time);
  // DestroyImmediate at once. Children go with their parent.
  static void Destroy(Object* object, float delay = 0);
  static void Destroy(Component* component);
  static void DestroyImmediate(Object* object);
  static void DestroyImmediate(Component* component);
  // Keeps the object's hierarchy across scene loads; only root objects can be marked.
  static void DontDestroyOnLoad(Object* object);
  bool isPersistent() const;

  Ref<Object> ref() { return Ref<Object>(this); }

  // The one observer of this object's changes, or null (see ObjectObserver).
  ObjectObserver* observer() const { return observer_; }
  void SetObserver(ObjectObserver* observer) { observer_ = observer; }
  // Tells the observer of a change in one of the components' own settings (a rect's size).
  void NotifyChanged() { Changed(); }

 private:
  friend class Engine;
  friend class Component;
  explicit Object(std::string name);
  Component* Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  void CollectComponentsInChildren(const std::function<bool(Component*)>& visit,
                                   bool includeInactive, bool& stop) const;
  void DestroyNow();
  // A component's last hooks (OnDisable, OnDestroy); it leaves the frame, its memory goes later.
  static void Retire(Component& c);
  void RetireTree();
  void MarkDeadRecursive();
  void Changed() {
    if (observer_) observer_->ObjectChanged(*this);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint64_t id_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Object* parent_ = nullptr;
  size_t rootSlot_ = 0;  // index in the engine's roots while a root
  ObjectObserver* observer_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// --- templates -------------------------------------------------------------------------------

template <class T, class... A>
T* Object::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = c.get();
  Attach(std::move(c));
  return raw;
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  bool stop = false;
  CollectComponentsInChildren(
      [&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) {
          found = t;
          return true;
        }
        return false;
      },
      includeInactive, stop);
  return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  bool stop = false;
  CollectComponentsInChildren(
      [&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return false;
      },
      includeInactive, stop);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

namespace detail {
std::vector<Object*> SceneRoots();
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (Object* root : detail::SceneRoots())
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Object* root : detail::SceneRoots()) {
    auto part = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace engine
