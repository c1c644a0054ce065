/*
 * Serves battle effects along two paths. Frequent ones go through FromPool: GetFX takes an object
 * and activates it, Place positions it, and a PooledFX timer on the object calls Release, which
 * deactivates it and returns it to its pool. The others are instantiated by template path and,
 * apart from the underwater shadow and the smoke puff, get an AutoDestruct timer. A missing
 * template gives null on the second path, while a pool is filled with empty objects instead.
 */
#include "screens/FX.h"

#include <cmath>

#include "engine/resources/Resources.h"
#include "foundation/utils/AutoDestruct.h"
#include "progression/WeaponData.h"
#include "progression/WeaponPrefab.h"

namespace {

// Hands a pooled effect back after its time; a destroyed effect never comes back.
class PooledFX final : public engine::Component {
 public:
  // Cancelling first leaves at most one pending release per object, so a timer from an earlier use
  // can't hand the object back in the middle of a new one.
  void ReleaseAfter(float seconds, std::function<void()> release) {
    CancelInvoke("Release");
    Invoke("Release", seconds, std::move(release));
  }
};

// Passes null through, so callers can nest a lookup that may fail. The position is set after the
// parent because it is a world position and must hold whatever the reparenting did; a null parent
// leaves the current one in place.
engine::Object* Place(engine::Object* o, engine::Object* parent, engine::Vec3 position) {
  if (!o) return nullptr;
  if (parent) o->SetParent(parent);
  o->SetPosition(position);
  return o;
}

void DestroyAfter(engine::Object& o, float seconds) {
  o.AddComponent<AutoDestruct>()->Init(seconds);
}

}  // namespace

// A name missing from this table has no pool, and GetFX and FromPool return null for it. The
// transparent comparator lets a string_view be looked up without building a string.
const std::map<std::string, int, std::less<>>& FX::PoolSize() {
  // clang-format off
  static const std::map<std::string, int, std::less<>> sizes = {
      {HitImpact, 4},
      {HitImpactCritical, 3},
      {Stars, 5},
      {ToxicGaz, 3},
      {PetrifyRay, 1},
      {PetrifyTarget, 1},
      {Healing, 2},
      {DiveSplash, 4},
  };
  // clang-format on
  return sizes;
}

FX::FX() {
  for (const auto& [name, size] : PoolSize()) {
    const std::string path = kFolder + name;
    // The pool can call this again when it grows, after the loop has moved on, so path is captured
    // by value.
    auto create = [path]() -> engine::Ref<engine::Object> {
      engine::Object* o = Instantiate(path, nullptr);
      // An empty object stands in for a missing template, so a pooled effect is then invisible but
      // not null.
      if (!o) o = engine::Object::Create(path);
      o->SetActive(false);
      return engine::Ref<engine::Object>(o);
    };
    _pool.emplace(name, std::make_unique<Pool>(create, name, size, true));
  }
}

engine::Object* FX::Instantiate(std::string_view path, engine::Object* parent) {
  if (!engine::Resources::HasTemplate(path)) return nullptr;
  return engine::Resources::Instantiate(path, parent);
}

const FX::Pool* FX::GetPool(std::string_view fxName) const {
  auto it = _pool.find(fxName);
  return it == _pool.end() ? nullptr : it->second.get();
}

engine::Object* FX::GetFX(std::string_view fxName) {
  auto it = _pool.find(fxName);
  if (it == _pool.end()) return nullptr;
  // Effects taken with the scene are skipped.
  for (;;) {
    engine::Ref<engine::Object> ref = it->second->GetObject();
    if (!ref) return nullptr;
    if (engine::Object* o = ref.get()) {
      o->SetActive(true);
      return o;
    }
  }
}

// The name must be that of the pool the object came from, as nothing here checks it. A null object
// or an unknown name is ignored.
void FX::Release(std::string_view fxName, engine::Object* go) {
  auto it = _pool.find(fxName);
  if (!go || it == _pool.end()) return;
  go->SetActive(false);
  it->second->ReleaseObject(engine::Ref<engine::Object>(go));
}

// The offset is added in world space: a critical impact at (2, 1, 0) with offset (-0.57, -0.37, 0)
// is placed at (1.43, 0.63, 0).
engine::Object* FX::FromPool(std::string_view fxName, engine::Object* parent, engine::Vec3 position,
                             engine::Vec3 offset, float lifetime) {
  engine::Object* o = Place(GetFX(fxName), parent, position + offset);
  if (!o) return nullptr;
  // The timer component stays on the object between uses, so it is added only on the first one.
  auto* pooled = o->GetComponent<PooledFX>();
  if (!pooled) pooled = o->AddComponent<PooledFX>();
  engine::Ref<engine::Object> ref(o);
  // The name is copied because the view may not outlive this call, and the object is held by a Ref
  // so that one destroyed early is skipped. The callback also holds this, so the FX must outlive
  // its pending releases.
  pooled->ReleaseAfter(lifetime, [this, name = std::string(fxName), ref] {
    if (engine::Object* live = ref.get()) Release(name, live);
  });
  return o;
}

engine::Object* FX::CreateImpact(engine::Object* parent, engine::Vec3 position, bool isCritical) {
  if (isCritical) return FromPool(HitImpactCritical, parent, position, {-0.57f, -0.37f, 0}, 0.2f);
  return FromPool(HitImpact, parent, position, {}, 0.2f);
}

engine::Object* FX::CreateToxicGaz(engine::Object* parent, engine::Vec3 position) {
  return FromPool(ToxicGaz, parent, position, {0, 0, -5}, 0.5f);
}

engine::Object* FX::CreatePetrifyRay(engine::Object* parent, engine::Vec3 position) {
  return FromPool(PetrifyRay, parent, position, {0, 0, -0.1f}, 1);
}

engine::Object* FX::CreatePetrifyTarget(engine::Object* parent, engine::Vec3 position) {
  return FromPool(PetrifyTarget, parent, position, {0, 0, -0.1f}, 1);
}

engine::Object* FX::CreateHealing(engine::Object* parent, engine::Vec3 position) {
  return FromPool(Healing, parent, position, {0, 0, -0.1f}, 1);
}

engine::Object* FX::CreateDiveSplash(engine::Object* parent, engine::Vec3 position) {
  return FromPool(DiveSplash, parent, position, {0, 0, -0.1f}, 1);
}

engine::Object* FX::CreateStarFX(engine::Vec3 position) {
  return FromPool(Stars, nullptr, position, {}, 1);
}

engine::Object* FX::CreateStatusMiss(engine::Object* parent, engine::Vec3 position) {
  return CreateStatusFX(parent, position, StatusMiss);
}

engine::Object* FX::CreateStatusCritical(engine::Object* parent, engine::Vec3 position) {
  return CreateStatusFX(parent, position, StatusCritical);
}

engine::Object* FX::CreateStatusWeak(engine::Object* parent, engine::Vec3 position) {
  return CreateStatusFX(parent, position, StatusWeak);
}

// The path includes the folder, unlike the bare pool names, to which the constructor adds kFolder.
engine::Object* FX::CreateStatusFX(engine::Object* parent, engine::Vec3 position,
                                   std::string_view templatePath) {
  engine::Object* o = Place(Instantiate(templatePath, nullptr), parent, position);
  if (o) DestroyAfter(*o, StatusLifetime);
  return o;
}

engine::Object* FX::CreateProjectileLanded(engine::Object* parent, engine::Vec3 position,
                                           const WeaponData* weapon, float sign,
                                           float groundDuration) {
  if (!weapon) return nullptr;
  const WeaponPrefab* prefab = WeaponPrefab::Load(WeaponPrefab::PathFor(weapon->Id()));
  if (!prefab || prefab->ProjectileLandingFX.empty()) return nullptr;
  engine::Object* o = Instantiate(prefab->ProjectileLandingFX, nullptr);
  if (!o) return nullptr;
  engine::Vec3 scale = o->localScale();
  // Taking the absolute value first makes the direction depend on sign alone: a template scale of
  // -2 becomes 2 for sign 1 or 0, and stays -2 for sign -1.
  scale.x = sign >= 0 ? std::fabs(scale.x) : -std::fabs(scale.x);
  o->SetLocalScale(scale);
  Place(o, parent, position);
  DestroyAfter(*o, groundDuration);
  return o;
}

engine::Object* FX::CreateAttackFX(engine::Object& parent, const std::string& attackerId) {
  engine::Object* o = Instantiate(AttackPrefix + attackerId, nullptr);
  if (!o) return nullptr;
  // Read before reparenting, which may change it, and put back afterwards to keep the template's
  // offset relative to the attacker.
  const engine::Vec3 local = o->localPosition();
  o->SetParent(&parent);
  o->SetLocalPosition(local);
  o->SetLocalScale({1, 1, 1});
  DestroyAfter(*o, AttackLifetime);
  return o;
}

// Here position is local to the parent, while the effects that go through Place take a world
// position.
engine::Object* FX::CreateBombExplosion(engine::Object* parent, engine::Vec3 position) {
  engine::Object* o = Instantiate(BombExplosion, nullptr);
  if (!o) return nullptr;
  if (parent) o->SetParent(parent, false);
  o->SetLocalPosition(position);
  DestroyAfter(*o, BombLifetime);
  return o;
}

engine::Object* FX::CreateUnderwaterShadow(engine::Object& parent, engine::Vec3 localPosition) {
  engine::Object* o = Instantiate(Underwater, &parent);
  if (o) o->SetLocalPosition(localPosition);
  return o;
}

engine::Object* FX::CreateSmokePuff(engine::Vec3 position) {
  engine::Object* o = Instantiate(SmokePuff, nullptr);
  if (o) o->SetPosition(position);
  return o;
}
