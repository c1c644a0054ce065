#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/PolygonCollider2D.h"

// The visual asset of one weapon, at the root of its object template "Weapons/<id>/<id>". The
// sprites are sprite paths; the objects are template paths (empty for none). Colliders are the
// polygons the hero's weapon shape copies; the template's children are the shape's pivots by
// name ("ExtraPivot..." ones mark launch points).
class WeaponPrefab final : public engine::Component {
 public:
  // "Weapons/" + id + "/" + id.
  static std::string PathFor(std::string_view weaponId);
  // The asset at path, read like a resource: one inactive copy per path for the run, made from
  // the template on first use. Null, with a warning, without a template or without a
  // WeaponPrefab at its root.
  static WeaponPrefab* Load(std::string_view path);

  std::string WeaponSprite;
  std::string WeaponSpriteBroken;
  std::string WeaponSpriteUI;
  std::string WeaponSpriteBrokenUI;
  std::string WeaponExtraSprite;
  std::string WeaponExtraSpriteBroken;
  std::string WeaponExtraAnimationSprite;
  std::string WeaponExtraSpriteUI;
  std::string WeaponShapeSprite;

  std::string ImpactFX;
  std::string Projectile;
  std::string ProjectileLandingFX;
  std::string ShapeField;

  std::vector<engine::Ref<engine::PolygonCollider2D>> Colliders;
};
