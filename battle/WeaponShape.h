#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider2D;
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine
struct WeaponConfig;
class WeaponData;

// The area the hero's current weapon hits, on the hero figure's "WeaponShape" child. It turns
// around the hero while the player chooses and, through the engine's trigger pass, keeps the
// objects it overlaps: those are the targets when the player confirms. Each weapon's template
// supplies the image, the polygons, the pivots' places and the overlay (the shape field).
class WeaponShape final : public engine::Component {
 public:
  static constexpr float FlashDuration = 0.4f;
  static constexpr float TurnDuration = 1.2f;

  void Awake() override;

  bool IsActive = false;
  // The weapon the shape was last set to; null at first.
  const WeaponConfig* Config() const { return _currentWeaponConfig; }

  void SetShape(const WeaponData& weapon);
  void ShowShapeField();
  void HideShapeField();
  void StartRotation();
  void Show();
  // One clockwise turn; the next one follows while the rotation is on.
  void Rotate();
  void StopRotation();
  void Flash();
  void Hide();
  void ResetTouchedObjects();
  std::vector<engine::Object*> GetLastTouchedObjects(const std::string& tag) const;
  // Own collider -> the touched objects it touched on entry.
  std::map<engine::PolygonCollider2D*, std::vector<engine::Object*>>
  GetLastTouchedObjectsWithColliders(const std::string& tag) const;
  std::vector<engine::Vec3> GetCollidersCenter() const;
  std::vector<engine::Vec3> GetExtraPivotPos() const;
  std::vector<engine::Bounds> GetColliderBounds() const;
  const std::vector<engine::PolygonCollider2D*>& GetColliders() const { return _colliders; }

  engine::Object* ShapeField() const { return _shapeField.get(); }
  bool IsRotating() const { return _tweener && _tweener->IsActive(); }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void OnDestroy() override;

 private:
  struct Touched {
    engine::Object* key = nullptr;  // identity only; ref says whether it still exists
    engine::Ref<engine::Object> ref;
    engine::PolygonCollider2D* collider = nullptr;
  };
  void OnEntry(engine::Collider2D& other);
  Touched* FindTouched(const engine::Object* object);

  engine::SpriteRenderer* _sprite = nullptr;
  std::vector<engine::PolygonCollider2D*> _colliders;
  engine::Ref<engine::Object> _shapeField;
  engine::TweenPtr _tweener;
  engine::TweenPtr _flashTweener;
  bool _rotationActivated = false;
  float _speedMultiplier = 1;
  std::vector<Touched> _lastTouchedObjects;
  engine::Ref<engine::Object> _lastCollisionObject;
  const WeaponConfig* _currentWeaponConfig = nullptr;
};
