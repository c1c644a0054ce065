/*
 * Implements the object tree and the life cycle of the components attached to it. A parent owns
 * its children and components, the engine owns the root objects, and the raw pointers handed out
 * own nothing. Attaching and activation lead a component through Awake, OnEnable and OnDisable,
 * and flags on it keep those calls paired. Destruction runs the hooks first, then unlinks the
 * object, marks the subtree dead and passes the memory to the engine. World transforms are not
 * cached but worked out from the parent chain on each request.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// --- Component -------------------------------------------------------------------------------

Component::~Component() = default;

const std::string& Component::name() const { return object_->name(); }

bool Component::isActiveAndEnabled() const {
  // object_ is tested because Attach is what sets it; a component not yet attached simply counts
  // as inactive.
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

// The new value is stored even while the object is inactive or before Awake has run. The hook is
// then left to Attach or UpdateActiveInHierarchy, which read enabled_ later.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  object_->Changed();
  if (!object_->activeInHierarchy() || !awoken_) return;
  if (enabled && !onEnableCalled_) {
    // Set before the hook, so if OnEnable disables its own component, the nested call sees the
    // flag and runs OnDisable.
    onEnableCalled_ = true;
    OnEnable();
  } else if (!enabled && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

Coroutine Component::StartCoroutine(Routine routine) {
  // The component's own enabled flag is not tested, so a disabled component on an active object
  // can still start routines.
  if (destroyed_ || !object_->activeInHierarchy()) {
    Log::Warning("Failed to start routine on '" + object_->name() + "': the object is inactive");
    return {};
  }
  return Engine::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& routine) {
  // A handle whose state is gone does nothing, and neither does one whose routine belongs to
  // another component.
  if (auto s = routine.state().lock())
    if (s->owner.get() == this) Engine::Get().StopRoutine(s);
}

void Component::StopAllCoroutines() { Engine::Get().StopRoutines(*this); }

void Component::Invoke(std::string key, float delay, std::function<void()> fn) {
  InvokeRepeating(std::move(key), delay, -1, std::move(fn));
}

void Component::InvokeRepeating(std::string key, float delay, float rate,
                                std::function<void()> fn) {
  Engine& e = Engine::Get();
  Engine::Invocation inv;
  inv.owner = Ref<Component>(this);
  inv.key = std::move(key);
  // A negative delay counts as zero. Keys need not be unique: queueing the same key twice adds two
  // entries.
  inv.due = e.time_.time + std::max(0.0f, delay);
  inv.rate = rate;
  inv.fn = std::move(fn);
  inv.frame = e.time_.frameCount;
  e.invocations_.push_back(std::move(inv));
}

void Component::CancelInvoke(std::string_view key) {
  // Marks all entries with this key instead of erasing them, so the list keeps its size and a loop
  // already running over it is not disturbed.
  for (auto& inv : Engine::Get().invocations_)
    if (inv.owner.get() == this && inv.key == key) inv.cancelled = true;
}

void Component::CancelInvoke() {
  for (auto& inv : Engine::Get().invocations_)
    if (inv.owner.get() == this) inv.cancelled = true;
}

bool Component::IsInvoking(std::string_view key) const {
  for (const auto& inv : Engine::Get().invocations_)
    if (!inv.cancelled && inv.owner.get() == this && inv.key == key) return true;
  return false;
}

bool Component::IsInvoking() const {
  for (const auto& inv : Engine::Get().invocations_)
    if (!inv.cancelled && inv.owner.get() == this) return true;
  return false;
}

// --- Object ----------------------------------------------------------------------------------

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

// Returns a pointer that does not own the object. A child takes its active state and observer from
// the parent, so it needs no activation pass of its own.
Object* Object::Create(std::string name, Object* parent) {
  Engine& e = Engine::Get();
  auto o = std::unique_ptr<Object>(new Object(std::move(name)));
  o->id_ = ++e.nextObjectId_;
  if (!parent) return e.AddRoot(std::move(o));
  Object* raw = o.get();
  raw->parent_ = parent;
  raw->activeInHierarchy_ = parent->activeInHierarchy_;
  // A child made under a hierarchy on its way out goes with it; nothing of it may join the frame.
  raw->destroying_ = parent->destroying_;
  // The walk that marks a dying tree dead may already have passed the parent, so a late child has
  // to be marked here.
  if (!parent->isAlive()) raw->MarkDead();
  raw->observer_ = parent->observer_;
  parent->children_.push_back(std::move(o));
  parent->Changed();
  return raw;
}

// Takes ownership and, on an active object, runs Awake and OnEnable before returning. On an
// inactive one both wait until UpdateActiveInHierarchy turns it on. The component may already have
// been destroyed by its own hook when the pointer comes back.
Component* Object::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  Changed();
  if (destroying_) {
    // Too late for this object: the component never runs and its memory goes with the object.
    // Registering it would leave the engine a pointer into freed memory.
    raw->destroyed_ = true;
    if (!isAlive()) raw->MarkDead();
    Log::Warning("Failed to add a component to '" + name_ + "': the object is being destroyed");
    return raw;
  }
  Engine& e = Engine::Get();
  e.Register(raw);
  // Queued before Awake, so a component that Awake attaches in turn is queued behind this one.
  e.QueueStart(raw);
  if (activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    // Everything is read afresh because Awake may have destroyed or disabled the component or
    // deactivated the object. It may also have toggled the component off and on, in which case
    // OnEnable has already run.
    if (raw->isAlive() && raw->enabled_ && !raw->destroyed_ && activeInHierarchy_ &&
        !raw->onEnableCalled_) {
      raw->onEnableCalled_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Changed();
  // A root has no parent to hold it back, so it is treated as if under an active one.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Stops the walk where nothing changes. A child switched off itself stays off when its parent
  // turns on, so its subtree needs no visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& e = Engine::Get();
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (now) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // activeInHierarchy_ is read again, since Awake may just have deactivated the object.
      if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
      }
    } else {
      // Deactivating the object stops routines even on components that are disabled;
      // SetEnabled(false) alone leaves them running.
      e.StopRoutines(*c);
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
    }
  }
  // Passes on the member, not the local value, because a hook above may have changed the state in
  // the meantime.
  for (size_t i = 0; i < children_.size(); ++i)
    children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Multiplies the scales per axis and ignores rotation, so the result is only approximate when a
// rotated object sits under a parent scaled unevenly.
Vec3 Object::lossyScale() const {
  Vec3 s = localScale_;
  for (const Object* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float Object::rotation() const {
  float r = localRotation_;
  for (const Object* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

// Applies scale, then rotation, then translation, from this object up to the root. With scale 2,
// rotation 90 and position (5, 0), the local point (1, 0) becomes (2, 0), then (0, 2), then (5,
// 2).
Vec3 Object::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const Object* o = this; o; o = o->parent_) {
    Vec3 scaled = Vec3::Scale(p, o->localScale_);
    Vec2 r = RotateDeg(scaled.xy(), o->localRotation_);
    p = Vec3(r.x, r.y, scaled.z) + o->localPosition_;
  }
  return p;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
  // Undo the chain from the root down to this object.
  std::vector<const Object*> chain;
  for (const Object* o = this; o; o = o->parent_) chain.push_back(o);
  Vec3 p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Object* o = *it;
    // The steps of TransformPoint in reverse order: (5, 2) goes back to (0, 2), then (2, 0), then
    // (1, 0).
    Vec3 d = p - o->localPosition_;
    Vec2 r = RotateDeg(d.xy(), -o->localRotation_);
    // A zero scale has flattened that axis and cannot be undone, so the coordinate becomes 0
    // instead of infinity.
    auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
    p = {r.x * inv(o->localScale_.x), r.y * inv(o->localScale_.y), d.z * inv(o->localScale_.z)};
  }
  return p;
}

Vec3 Object::position() const {
  // localPosition_ is in the parent's space, so the object's own scale and rotation play no part.
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Object::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Object::SetRotation(float degrees) {
  SetLocalRotation(degrees - (parent_ ? parent_->rotation() : 0.0f));
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// Only the root's flag counts; a flag set on a child has no effect while it has a parent.
bool Object::isPersistent() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

// Moves ownership from one list to the other, then adjusts the local transform if the world pose
// is to stay, and updates the active state last, since that runs hooks which may change the tree
// again.
void Object::SetParent(Object* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (destroying_ || (newParent && newParent->destroying_)) {
    // A destroyed object has already left its parent's list; moving it would lose track of it.
    Log::Warning("Failed to set parent of '" + name_ +
                 "': the object or its new parent is being destroyed");
    return;
  }
  // IsChildOf also matches the object itself, so this refuses self-parenting as well as a cycle.
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Warning("Failed to set parent of '" + name_ + "': the new parent is its own descendant");
    return;
  }
  Engine& e = Engine::Get();
  // The world pose and the kept state come from the old parent chain, so they must be read before
  // parent_ changes.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasPersistent = isPersistent();

  Changed();  // the old parent loses a child
  std::unique_ptr<Object> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership moves out first; erasing the slot while it still held the object would delete it.
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = e.TakeRoot(this);
  }
  parent_ = newParent;
  if (newParent) {
    if (newParent->observer_) observer_ = newParent->observer_;
    newParent->children_.push_back(std::move(self));
    newParent->Changed();
  } else {
    persistent_ = wasPersistent;  // a child leaving a kept hierarchy stays kept
    e.AddRoot(std::move(self));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // With a world scale of 6 under a parent scale of 2 the local scale becomes 3. Under a zero
    // parent scale nothing fits, so the world value is used as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::GetChild(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<Object*> Object::children() const {
  std::vector<Object*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

size_t Object::GetSiblingIndex() const {
  const auto& s = parent_ ? parent_->children_ : Engine::Get().CompactedRoots();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return i;
  // Reached when the object is no longer in the list, as after its destruction: a child answers 0
  // and a root the length of the list.
  return parent_ ? 0 : s.size();
}

void Object::SetSiblingIndex(size_t index) {
  auto& s = parent_ ? parent_->children_ : Engine::Get().CompactedRoots();
  auto it = std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; });
  if (it == s.end()) return;
  std::unique_ptr<Object> self = std::move(*it);
  s.erase(it);
  // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C. Larger
  // values mean the end.
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  // Each root stores its own position, so the whole list is renumbered after a move.
  if (!parent_)
    for (size_t i = 0; i < s.size(); ++i) s[i]->rootSlot_ = i;
  Changed();
}

void Object::SetAsLastSibling() {
  auto& s = parent_ ? parent_->children_ : Engine::Get().CompactedRoots();
  // One past the last index, which SetSiblingIndex clamps once the object has been taken out.
  SetSiblingIndex(s.size());
}

// An object counts as its own child here, which SetParent relies on.
bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

// Looks at direct children only, inactive ones included, and returns the first match.
Object* Object::FindChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name && !c->destroying_) return c.get();
  return nullptr;
}

Object* Object::Find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "A//B" equals "A/B" and an empty path gives this object. Each
    // step takes the first matching child without going back: if the first A has no B, a second A
    // is not tried.
    cur = part.empty() ? cur : cur->FindChild(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Object*>(cur);
}

// Visits components depth first, parent before children, until visit returns true. The shared stop
// flag carries that up through the recursion and must start out false. The range loops require
// that visit adds or removes no components or children.
void Object::CollectComponentsInChildren(const std::function<bool(Component*)>& visit,
                                         bool includeInactive, bool& stop) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (destroying_) return;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (visit(c.get())) {
      stop = true;
      return;
    }
  }
  for (const auto& child : children_) {
    child->CollectComponentsInChildren(visit, includeInactive, stop);
    if (stop) return;
  }
}

namespace {
// Returns the first match depth first. An inactive object ends its branch at once, because nothing
// below it can be active.
Object* FindInTree(Object* o, const std::function<bool(Object*)>& pred) {
  if (!o->activeInHierarchy()) return nullptr;
  if (pred(o)) return o;
  for (size_t i = 0; i < o->childCount(); ++i)
    if (Object* f = FindInTree(o->GetChild(i), pred)) return f;
  return nullptr;
}
void CollectInTree(Object* o, const std::function<bool(Object*)>& pred, std::vector<Object*>& out) {
  if (!o->activeInHierarchy()) return;
  if (pred(o)) out.push_back(o);
  for (size_t i = 0; i < o->childCount(); ++i) CollectInTree(o->GetChild(i), pred, out);
}
}  // namespace

Object* Object::FindActive(std::string_view nameOrPath) {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (Object* r : Engine::Get().roots())
      if (Object* f = FindInTree(r, [&](Object* o) { return o->name_ == nameOrPath; })) return f;
    return nullptr;
  }
  // A path starts at a root: "Canvas/Panel/Button".
  std::string_view first = nameOrPath.substr(0, slash);
  for (Object* r : Engine::Get().roots()) {
    // Several roots may share a name, so a root where the rest of the path fails does not end the
    // search.
    if (r->name_ != first || !r->activeInHierarchy_) continue;
    Object* f = r->Find(nameOrPath.substr(slash + 1));
    if (f && f->activeInHierarchy_) return f;
  }
  return nullptr;
}

Object* Object::FindWithTag(std::string_view tag) {
  for (Object* r : Engine::Get().roots())
    if (Object* f = FindInTree(r, [&](Object* o) { return o->tag_ == tag; })) return f;
  return nullptr;
}

std::vector<Object*> Object::FindObjectsWithTag(std::string_view tag) {
  std::vector<Object*> out;
  for (Object* r : Engine::Get().roots())
    CollectInTree(
        r, [&](Object* o) { return o->tag_ == tag; }, out);
  return out;
}

void Object::Destroy(Object* object, float delay) {
  if (object && object->isAlive()) Engine::Get().QueueDestroy(object, delay);
}

void Object::Destroy(Component* component) {
  if (component && component->isAlive()) Engine::Get().QueueDestroy(component);
}

// Immediate refers to the hooks and the unlinking, which are done on return; the memory is still
// handed to the engine.
void Object::DestroyImmediate(Object* object) {
  if (object && object->isAlive()) object->DestroyNow();
}

void Object::DestroyImmediate(Component* c) {
  // destroyed_ is set before the hooks run, so a component that destroys itself again from
  // OnDisable or OnDestroy stops here.
  if (!c || !c->isAlive() || c->destroyed_) return;
  Engine& e = Engine::Get();
  Retire(*c);
  Object* o = c->object_;
  // Looked up only after Retire, because its hooks may change the component list and invalidate an
  // earlier iterator.
  auto it = std::find_if(o->components_.begin(), o->components_.end(),
                         [c](auto& p) { return p.get() == c; });
  if (it != o->components_.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    o->components_.erase(it);
    o->Changed();
    owned->MarkDead();
    e.Bury(std::move(owned));
  }
}

// Runs the closing hooks to match those that opened: OnDisable only after OnEnable, OnDestroy only
// after Awake. The flag goes first so that SetEnabled and StartCoroutine calls from a hook are
// turned away.
void Object::Retire(Component& c) {
  Engine& e = Engine::Get();
  c.destroyed_ = true;
  e.StopRoutines(c);
  if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  e.Unregister(&c);
}

void Object::DestroyNow() {
  if (destroying_) return;
  destroying_ = true;
  Engine& e = Engine::Get();
  Changed();
  // Hooks run while the tree is still linked and alive, so they can reach parents, siblings and
  // children.
  RetireTree();

  std::unique_ptr<Object> self;
  if (parent_) {
    auto& s = parent_->children_;
    auto it = std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; });
    if (it != s.end()) {
      self = std::move(*it);
      s.erase(it);
    }
  } else {
    self = e.TakeRoot(this);
  }
  MarkDeadRecursive();
  // Memory goes at the end of the frame, so a component that destroys its own object can
  // still return from its hook.
  if (self) e.Bury(std::move(self));
}

// Disable first, then destroy, parent before children.
void Object::RetireTree() {
  // DestroyNow has flagged only the top object; each descendant needs its own flag before its
  // hooks run, so that nothing attached there gets registered.
  destroying_ = true;
  // The size is read on each turn because a hook may append. A component attached now arrives with
  // destroyed_ set and is skipped.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyed_) Retire(*c);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RetireTree();
}

// Covers the whole subtree, so later Destroy calls on anything in it find it dead and return.
void Object::MarkDeadRecursive() {
  MarkDead();
  for (auto& c : components_) c->MarkDead();
  for (auto& child : children_) child->MarkDeadRecursive();
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  if (object->parent_) {
    Log::Warning("Failed to keep '" + object->name_ +
                 "' across scene loads: only root objects can be kept");
    return;
  }
  object->persistent_ = true;
}

namespace detail {
std::vector<Object*> SceneRoots() { return Engine::Get().roots(); }
}  // namespace detail

}  // namespace engine
