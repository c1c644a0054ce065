/*
 * Gives the weapon object its sprite, colliders and pivots from a prefab, spins it, and records
 * what it touches. SetShape copies the prefab onto the components that Awake collected, so Awake
 * must come first. StartRotation shows the weapon and chains full turns until StopRotation. The
 * trigger callbacks keep _lastTouchedObjects up to date, and the getters filter that list by tag.
 */
#include "battle/WeaponShape.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "foundation/tables/WeaponConfig.h"
#include "progression/WeaponData.h"
#include "progression/WeaponPrefab.h"

namespace {
constexpr float kFieldDepth = 5;
constexpr float kFlashCount = 6;
}  // namespace

void WeaponShape::Awake() {
  _sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  _colliders = gameObject().GetComponents<engine::PolygonCollider2D>();
  _speedMultiplier = 1;
}

void WeaponShape::SetShape(const WeaponData& weapon) {
  // The same weapon again is a no-op, so its field and speed multiplier stay untouched.
  if (_currentWeaponConfig && _currentWeaponConfig->Id == weapon.Id()) return;
  _speedMultiplier = 1;
  bool fieldShown = false;
  if (engine::Object* old = _shapeField.get()) {
    // The old field's visibility is carried over, so a change of weapon while the field is shown
    // shows the new one too.
    fieldShown = old->activeSelf();
    engine::Object::Destroy(old);
    _shapeField.reset();
  }
  WeaponPrefab* prefab = WeaponPrefab::Load(WeaponPrefab::PathFor(weapon.Id()));
  if (prefab) {
    if (_sprite) _sprite->SetSprite(prefab->WeaponShapeSprite);
    // Colliders are paired by index. With three here and one in the prefab, the first takes its
    // shape and the other two are switched off; surplus prefab colliders are ignored.
    for (size_t i = 0; i < _colliders.size(); ++i) {
      engine::PolygonCollider2D* own = _colliders[i];
      engine::PolygonCollider2D* from =
          i < prefab->Colliders.size() ? prefab->Colliders[i].get() : nullptr;
      if (!from) {
        own->SetEnabled(false);
        continue;
      }
      own->SetEnabled(true);
      own->SetOffset(from->offset());
      own->SetIsTrigger(from->isTrigger());
      own->SetPathCount(from->pathCount());
      for (size_t p = 0; p < from->pathCount(); ++p) own->SetPath(p, from->GetPath(p));
    }
    for (engine::Object* child : prefab->gameObject().children()) {
      if (engine::Object* mine = gameObject().FindChild(child->name()))
        mine->SetLocalPosition(child->localPosition());
      else
        engine::Log::Warning(
            "The weapon prefab has a pivot that doesn't exist on the WeaponShape: " +
            child->name());
    }
    if (!prefab->ShapeField.empty()) {
      if (engine::Object* field = engine::Resources::Instantiate(prefab->ShapeField)) {
        field->SetPosition({0, 0, kFieldDepth});
        field->SetActive(fieldShown);
        _shapeField = field;
      }
    }
  }
  // Only the address is kept, so the config has to outlive its use here.
  _currentWeaponConfig = &weapon.Config;
}

void WeaponShape::ShowShapeField() {
  if (engine::Object* field = _shapeField.get()) field->SetActive(true);
}

void WeaponShape::HideShapeField() {
  if (engine::Object* field = _shapeField.get()) field->SetActive(false);
}

// Calling this during a rotation is harmless: Show returns when already active, and Rotate when a
// turn is running.
void WeaponShape::StartRotation() {
  gameObject().SetActive(true);
  Show();
  _rotationActivated = true;
  Rotate();
}

void WeaponShape::Show() {
  if (IsActive) return;
  IsActive = true;
  if (_sprite) _sprite->SetEnabled(true);
  // The angle is reset before the colliders are toggled, so the new entries belong to the starting
  // pose.
  gameObject().SetLocalRotation(0);
  // Off and on again: the trigger pass then reports the current overlaps as new entries.
  for (engine::PolygonCollider2D* c : _colliders) {
    // Colliders that SetShape switched off must stay off.
    if (!c->enabled()) continue;
    c->SetEnabled(false);
    c->SetEnabled(true);
  }
}

void WeaponShape::Rotate() {
  if (_tweener) return;
  gameObject().SetLocalRotation(0);
  _tweener = engine::Tweens::LocalRotate(gameObject(), -360, _speedMultiplier * TurnDuration,
                                         engine::RotateMode::Beyond360);
  _tweener->SetEase(engine::Ease::Linear);
  _tweener->OnComplete([this] {
    // The finished tween is dropped first, or Rotate would see it as still running and return
    // without starting the next turn.
    _tweener.reset();
    if (_rotationActivated) Rotate();
  });
}

void WeaponShape::StopRotation() {
  // Cleared before the kill, so that a completion run by it could not start another turn.
  _rotationActivated = false;
  if (_tweener) {
    engine::TweenPtr running = std::move(_tweener);
    running->Kill();
  }
}

void WeaponShape::Flash() {
  if (!_sprite) return;
  // A new flash replaces the running one, so two tints never compete for the sprite.
  if (_flashTweener) _flashTweener->Kill();
  _flashTweener = engine::Tweens::Tint(*_sprite, engine::Color::white(), FlashDuration);
  _flashTweener->SetEase(engine::Ease::Flash, kFlashCount);
}

// Leaves the rotation alone; StopRotation ends that.
void WeaponShape::Hide() {
  if (_sprite) _sprite->SetEnabled(false);
  IsActive = false;
  HideShapeField();
}

void WeaponShape::ResetTouchedObjects() {
  if (IsActive)
    engine::Log::Warning(
        "ResetTouchedObjects() while the weapon is active is dangerous. Current collision will "
        "be lost...");
  // Objects still overlapping are forgotten too. Clearing before Show lets its toggled colliders
  // report them afresh.
  _lastTouchedObjects.clear();
}

std::vector<engine::Object*> WeaponShape::GetLastTouchedObjects(const std::string& tag) const {
  std::vector<engine::Object*> out;
  for (const Touched& t : _lastTouchedObjects)
    if (engine::Object* o = t.ref.get(); o && o->CompareTag(tag)) out.push_back(o);
  return out;
}

std::map<engine::PolygonCollider2D*, std::vector<engine::Object*>>
WeaponShape::GetLastTouchedObjectsWithColliders(const std::string& tag) const {
  std::map<engine::PolygonCollider2D*, std::vector<engine::Object*>> out;
  for (const Touched& t : _lastTouchedObjects) {
    engine::Object* o = t.ref.get();
    // An entry with no matching collider is left out here, although GetLastTouchedObjects still
    // returns it.
    if (!o || !t.collider || !o->CompareTag(tag)) continue;
    out[t.collider].push_back(o);
  }
  return out;
}

std::vector<engine::Vec3> WeaponShape::GetCollidersCenter() const {
  std::vector<engine::Vec3> out;
  out.reserve(_colliders.size());
  // One centre per collider in their stored order, switched-off ones included.
  for (const engine::PolygonCollider2D* c : _colliders) out.push_back(c->boundsCenter());
  return out;
}

std::vector<engine::Vec3> WeaponShape::GetExtraPivotPos() const {
  std::vector<engine::Vec3> out;
  for (engine::Object* child : gameObject().children())
    if (child->name().starts_with("ExtraPivot")) out.push_back(child->position());
  return out;
}

std::vector<engine::Bounds> WeaponShape::GetColliderBounds() const {
  std::vector<engine::Bounds> out;
  for (const engine::PolygonCollider2D* c : _colliders) out.push_back(c->bounds());
  return out;
}

WeaponShape::Touched* WeaponShape::FindTouched(const engine::Object* object) {
  // The address alone is not enough, as a new object may reuse that of a destroyed one; the
  // reference must be alive too.
  auto it = std::find_if(_lastTouchedObjects.begin(), _lastTouchedObjects.end(),
                         [object](const Touched& t) { return t.key == object && t.ref; });
  return it == _lastTouchedObjects.end() ? nullptr : &*it;
}

void WeaponShape::OnEntry(engine::Collider2D& other) {
  engine::Object& object = other.gameObject();
  _lastCollisionObject = &object;
  // An object that enters through several colliders is listed once.
  if (FindTouched(&object)) return;
  // A dead object's slot may hold a reused address: drop the dead ones first.
  std::erase_if(_lastTouchedObjects, [](const Touched& t) { return !t.ref; });
  Touched touched{&object, &object, nullptr};
  // The last touching collider wins: if the first and third both touch, the third is stored. With
  // none touching it stays null.
  for (engine::PolygonCollider2D* own : _colliders)
    if (own->IsTouching(other)) touched.collider = own;
  _lastTouchedObjects.push_back(touched);
}

void WeaponShape::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("Hero")) return;
  OnEntry(other);
}

void WeaponShape::OnTriggerStay2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("Hero")) return;
  // Any exit clears _lastCollisionObject. If A leaves while B still overlaps, B's next stay runs
  // OnEntry again, which makes B the last object without listing it twice.
  if (!_lastCollisionObject) OnEntry(other);
}

void WeaponShape::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("Hero")) return;
  _lastCollisionObject.reset();
  engine::Object* object = &other.gameObject();
  // Compares addresses only, so the entry goes whether or not its reference is still alive.
  std::erase_if(_lastTouchedObjects, [object](const Touched& t) { return t.key == object; });
}

void WeaponShape::OnDestroy() {
  // The field was instantiated separately and not attached to this object, so it is destroyed
  // explicitly.
  if (engine::Object* field = _shapeField.get()) engine::Object::Destroy(field);
  // The turn's completion handler captures this, so the tween must not outlive the component.
  if (_tweener) {
    engine::TweenPtr running = std::move(_tweener);
    running->Kill();
  }
  if (_flashTweener) _flashTweener->Kill();
}
