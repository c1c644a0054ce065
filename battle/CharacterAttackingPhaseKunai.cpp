/*
 * Turns the monsters under the weapon shape's lines into an ordered target list, then schedules
 * one throw and one hit per monster. Init must run first: it fills the list, gives the hero its
 * targets and sends the attack-begin message that StartAttackEndPhase relies on having been
 * prepared. The timers hold Refs to the figures and not to the phase, so they check that hero and
 * target still exist when they fire.
 */
#include "battle/CharacterAttackingPhaseKunai.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/CharacterStateMessage.h"
#include "battle/WeaponShape.h"
#include "engine/core/Log.h"
#include "foundation/utils/MonoExtensions.h"

namespace {
// Climbs from the touched object through its parents, so a touch on a child object still finds its
// figure; null when nothing up the chain has a Character.
Character* FigureOf(engine::Object* object) {
  for (engine::Object* o = object; o; o = o->parent())
    if (auto* c = o->GetComponent<Character>()) return c;
  return nullptr;
}
}  // namespace

CharacterAttackingPhaseKunai& CharacterAttackingPhaseKunai::Init(Character& character,
                                                                 WeaponShape& weaponShape) {
  CharacterAttackingPhase::Init(character);
  _weaponShape = &weaponShape;
  std::vector<engine::Ref<Character>> targets;
  // By line, in the shape's collider order.
  const auto byCollider = weaponShape.GetLastTouchedObjectsWithColliders("Monster");
  for (auto* collider : weaponShape.GetColliders()) {
    auto it = byCollider.find(collider);
    if (it == byCollider.end()) continue;
    for (engine::Object* o : it->second) {
      Character* c = FigureOf(o);
      if (!c) continue;
      // A monster under two lines is kept once, at its place in the first of them, and so gets a
      // single kunai.
      if (std::find(targets.begin(), targets.end(), engine::Ref<Character>(c)) != targets.end())
        continue;
      _targetMonsters.emplace_back(c);
      targets.emplace_back(c);
    }
  }
  if (targets.empty()) return *this;
  // Read before the move below empties the list.
  Character* first = targets.front().get();
  character.SetAttackTargets(std::move(targets));
  character.SetCurrentTarget(first);
  const auto centres = weaponShape.GetCollidersCenter();
  // The hero faces the second collider's centre; a shape with fewer than two leaves the facing
  // alone.
  if (centres.size() > 1) character.LookAt(centres[1]);
  if (character.FSM) character.FSM->OnMessage(CharacterAttackBegin(&character));
  return *this;
}

void CharacterAttackingPhaseKunai::StartAttackEndPhase() {
  Character* hero = _character.get();
  if (!hero) return;
  const int damage = hero->GetDamage();
  hero->Play(hero->GetAttackAnimation());
  engine::Ref<Character> heroRef(hero);
  for (size_t i = 0; i < _targetMonsters.size(); ++i) {
    engine::Ref<Character> target = _targetMonsters[i];
    const bool isLast = i + 1 == _targetMonsters.size();
    // With three targets the throws start at 0, 0.15 and 0.3 s and land at 0.1, 0.25 and 0.4 s.
    // The first throw runs inside this call, without a timer.
    const float at = ThrowInterval * static_cast<float>(i);
    auto throwIt = [heroRef, target, damage] {
      Character* h = heroRef.get();
      Character* t = target.get();
      if (h && t)
        h->MaybeThrowProjectiles(damage, nullptr, t->GetPosition(), ProjectileGroundDuration);
    };
    if (at <= 0)
      throwIt();
    else
      MonoExtensions::Execute(at, throwIt);
    // Only the last timer ends the attack, and it does so even if its target has gone by then;
    // otherwise the hero would stay in the attack.
    MonoExtensions::Execute(at + FlightTime, [heroRef, target, damage, isLast] {
      Character* h = heroRef.get();
      Character* t = target.get();
      if (h && t)
        KunaiHit(*h, *t, damage, isLast);
      else if (h && isLast)
        h->OnAttackFinished();
    });
  }
  MonoExtensions::Execute(FlightTime, [heroRef] {
    if (Character* h = heroRef.get()) h->PlayAttackLandingAnimation(nullptr);
  });
}

void CharacterAttackingPhaseKunai::KunaiHit(Character& hero, Character& target, int damage,
                                            bool isLast) {
  if (hero.CurrentAttackTarget.get() != &target) hero.SetCurrentTarget(&target);
  DealDamage(hero, target, damage);
  auto& pending = hero.PendingTargets;
  auto it = std::find(pending.begin(), pending.end(), engine::Ref<Character>(&target));
  if (it != pending.end())
    pending.erase(it);
  else
    engine::Log::Info("StartAttackEndPhase() wasn't able to remove " + target.Name() +
                      " from the pending target...");
  // Targets that are gone, dead or without a cell leave the list too, before the last hit calls
  // OnAttackFinished.
  std::erase_if(pending, [](const engine::Ref<Character>& p) {
    Character* c = p.get();
    return !c || c->IsDead() || !c->CurrentCell;
  });
  if (isLast) hero.OnAttackFinished();
}
