/*
 * Collects the monsters under the weapon shape, orders them by distance from the attacker and
 * hands them over as attack targets. All of it happens in Init, which starts the attack at once if
 * the pending list is not empty afterwards.
 */
#include "battle/CharacterAttackingPhaseWeapon.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/WeaponShape.h"
#include "engine/core/Log.h"

namespace {
Character* FigureOf(engine::Object* object) {
  for (engine::Object* o = object; o; o = o->parent())
    if (auto* c = o->GetComponent<Character>()) return c;
  return nullptr;
}

// Leaves depth out, so a figure's z does not affect the order.
float PlaneDistance(const Character& a, const Character& b) {
  const engine::Vec2 d = b.GetPositionXY() - a.GetPositionXY();
  return std::sqrt(d.x * d.x + d.y * d.y);
}
}  // namespace

CharacterAttackingPhaseWeapon& CharacterAttackingPhaseWeapon::Init(Character& character,
                                                                   WeaponShape& weaponShape) {
  CharacterAttackingPhase::Init(character);
  // Only a warning: the new targets are set below all the same.
  if (!character.PendingTargets.empty())
    engine::Log::Warning(character.Name() + " is already attacking monsters...");
  std::vector<Character*> figures;
  for (engine::Object* o : weaponShape.GetLastTouchedObjects("Monster"))
    if (Character* c = FigureOf(o)) figures.push_back(c);
  // The stable sort keeps monsters at equal distance in the order the shape returned them.
  std::stable_sort(figures.begin(), figures.end(), [&character](Character* a, Character* b) {
    return PlaneDistance(character, *a) < PlaneDistance(character, *b);
  });
  std::vector<engine::Ref<Character>> targets(figures.begin(), figures.end());
  character.SetAttackTargets(std::move(targets));
  if (!character.PendingTargets.empty()) character.StartAttack();
  return *this;
}
