#include "progression/WeaponContent.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "progression/WeaponPrefab.h"
#include "progression/WeaponRotation.h"

namespace {

// The battle's ring grid, which the shapes are drawn on: layer 0 starts at radius 0.8, each
// layer is 0.45 wide, 24 columns of 15 degrees; angles from +y towards +x.
constexpr float kCenterRadius = 0.8f;
constexpr float kLayerWidth = 0.45f;
constexpr float kColumnAngle = 15.0f;
// Outer arcs are cut into chords of at most this many degrees.
constexpr float kArcStep = 7.5f;

// One collider: whole cells of `columns` columns centred on centerDeg, layers first to last.
struct Band {
  float centerDeg;
  int columns;
  int firstLayer;
  int lastLayer;
};

// What a weapon throws: nothing, something that flies straight, or something that spins.
enum class Throw { None, Straight, Spinning };

struct WeaponLook {
  const char* id;
  const char* art;  // the sprites' name
  Throw throws;
  bool hasExtra;  // a second piece beside the weapon (the other glove, an arrow, a second kunai)
  int bandCount;
  std::array<Band, 3> bands;
};

// Each shape is drawn pointing up, before it turns: short melee weapons cover layers 0 to 1
// over 3 columns, medium ones layers 0 to 2 over 5 columns, the lance layers 0 to 5 over one
// column, the bow layers 0 to 5 over 3 columns, and the kunai three one-column lines at -15, 0
// and +15 degrees over layers 0 to 5, one collider each.
// clang-format off
constexpr WeaponLook kWeapons[] = {
    {"weapon01", "sword", Throw::None, false, 1, {{{0, 3, 0, 1}}}},
    {"weapon02", "hammer", Throw::None, false, 1, {{{0, 5, 0, 2}}}},
    {"weapon03", "bow", Throw::Straight, true, 1, {{{0, 3, 0, 5}}}},
    {"weapon04", "ironGlove", Throw::None, true, 1, {{{0, 3, 0, 1}}}},
    {"weapon05", "axe", Throw::None, false, 1, {{{0, 5, 0, 2}}}},
    {"weapon06", "lance", Throw::None, false, 1, {{{0, 1, 0, 5}}}},
    {"weapon07", "handAxe", Throw::None, false, 1, {{{0, 3, 0, 1}}}},
    {"weapon08", "mace", Throw::None, false, 1, {{{0, 5, 0, 2}}}},
    {"weapon09", "kunai", Throw::Spinning, true, 3, {{{-15, 1, 0, 5}, {0, 1, 0, 5}, {15, 1, 0, 5}}}},
};
// clang-format on

engine::Vec2 AtAngle(float radius, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  return {radius * std::sin(a), radius * std::cos(a)};
}

float InnerRadius(int layer) { return kCenterRadius + kLayerWidth * static_cast<float>(layer); }

// The band's outline: the outer arc by chords (inside the outer circle), then the inner arc
// back by chords that touch the inner circle at their middles, so no part of the polygon dips
// into the layer below.
std::vector<engine::Vec2> Outline(const Band& band) {
  const float half = kColumnAngle * static_cast<float>(band.columns) / 2;
  const float from = band.centerDeg - half;
  const int steps = static_cast<int>(std::ceil(2 * half / kArcStep));
  const float step = 2 * half / static_cast<float>(steps);
  const float outer = InnerRadius(band.lastLayer + 1);
  const float inner = InnerRadius(band.firstLayer) / std::cos(step / 2 * engine::Mathf::Deg2Rad);
  std::vector<engine::Vec2> points;
  for (int i = 0; i <= steps; ++i)
    points.push_back(AtAngle(outer, from + step * static_cast<float>(i)));
  for (int i = steps; i >= 0; --i)
    points.push_back(AtAngle(inner, from + step * static_cast<float>(i)));
  return points;
}

std::string Base(const WeaponLook& look) { return std::string("Weapons/") + look.id + "/"; }

std::string Sprite(const WeaponLook& look, const char* suffix = "") {
  return Base(look) + look.art + suffix;
}

void BuildWeapon(engine::Object& root, const WeaponLook& look) {
  auto* prefab = root.AddComponent<WeaponPrefab>();
  prefab->WeaponSprite = Sprite(look);
  prefab->WeaponSpriteBroken = Sprite(look, "Broken");
  prefab->WeaponSpriteUI = Sprite(look, "UI");
  prefab->WeaponSpriteBrokenUI = Sprite(look, "BrokenUI");
  if (look.hasExtra) {
    prefab->WeaponExtraSprite = Sprite(look, "Extra");
    prefab->WeaponExtraSpriteBroken = Sprite(look, "ExtraBroken");
    prefab->WeaponExtraAnimationSprite = Sprite(look, "ExtraAnimation");
    prefab->WeaponExtraSpriteUI = Sprite(look, "ExtraUI");
  }
  prefab->WeaponShapeSprite = Sprite(look, "Shape");
  prefab->ShapeField = Base(look) + look.id + "ShapeField";
  if (look.throws != Throw::None) prefab->Projectile = Base(look) + look.id + "Projectile";

  int pivot = 0;
  for (int b = 0; b < look.bandCount; ++b) {
    const Band& band = look.bands[static_cast<size_t>(b)];
    auto* collider = root.AddComponent<engine::PolygonCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetPoints(Outline(band));
    prefab->Colliders.emplace_back(collider);
    if (look.throws == Throw::None) continue;
    for (const int layer : {band.firstLayer, band.lastLayer}) {
      engine::Object* at = engine::Object::Create("ExtraPivot" + std::to_string(pivot++), &root);
      const engine::Vec2 p = AtAngle(InnerRadius(layer) + kLayerWidth / 2, band.centerDeg);
      at->SetLocalPosition({p.x, p.y, 0});
    }
  }
}

// The overlay of the covered area: one sprite per collider over the collider's cells.
void BuildShapeField(engine::Object& root, const WeaponLook& look) {
  for (int b = 0; b < look.bandCount; ++b) {
    const Band& band = look.bands[static_cast<size_t>(b)];
    engine::Object* part = engine::Object::Create("Field" + std::to_string(b), &root);
    const float inner = InnerRadius(band.firstLayer);
    const float outer = InnerRadius(band.lastLayer + 1);
    const engine::Vec2 middle = AtAngle((inner + outer) / 2, band.centerDeg);
    part->SetLocalPosition({middle.x, middle.y, 0});
    // Turned with its band (the engine's rotation goes the other way from the map's angles).
    part->SetLocalRotation(-band.centerDeg);
    const float width =
        2 * outer *
        std::sin(kColumnAngle * static_cast<float>(band.columns) / 2 * engine::Mathf::Deg2Rad);
    auto* sprite = part->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(Sprite(look, "Field"));
    sprite->SetSize({width, outer - inner});
    sprite->SetColor({1, 1, 1, 0.35f});
  }
}

void BuildProjectile(engine::Object& root, const WeaponLook& look) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(Sprite(look, "Projectile"));
  sprite->SetSize({0.25f, 0.25f});
  if (look.throws == Throw::Spinning) root.AddComponent<WeaponRotation>();
}

}  // namespace

void WeaponContent::Register() {
  for (const WeaponLook& look : kWeapons) {
    engine::Resources::RegisterTemplate(WeaponPrefab::PathFor(look.id),
                                        [&look](engine::Object& root) { BuildWeapon(root, look); });
    engine::Resources::RegisterTemplate(
        Base(look) + look.id + "ShapeField",
        [&look](engine::Object& root) { BuildShapeField(root, look); });
    if (look.throws != Throw::None)
      engine::Resources::RegisterTemplate(
          Base(look) + look.id + "Projectile",
          [&look](engine::Object& root) { BuildProjectile(root, look); });
  }
}
