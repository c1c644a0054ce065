/*
 * Lands a figure's plain blow and tells when its attack is over. StartAttackEndPhase rolls the
 * damage once and passes that number to both the blow and the projectile. HitOn then deals it,
 * starts the landing squash and sets the attacker's next move-pattern state. Targets and the idle
 * flag are read from the attacker, so Init must come first.
 */
#include "battle/CharacterAttackingPhase.h"

#include "battle/Character.h"
#include "foundation/utils/MonoExtensions.h"

CharacterAttackingPhase& CharacterAttackingPhase::Init(Character& character) {
  _character = &character;
  return *this;
}

bool CharacterAttackingPhase::IsCharacterAttacking() const {
  const Character* c = _character.get();
  return c && !c->PendingTargets.empty();
}

bool CharacterAttackingPhase::IsCharacterIdle() const {
  const Character* c = _character.get();
  return c && c->IsIdle;
}

// An empty pending list is not enough, since the attacker must also be idle again. Without an
// attacker the answer is false.
bool CharacterAttackingPhase::IsOver() const {
  return !IsCharacterAttacking() && IsCharacterIdle();
}

void CharacterAttackingPhase::StartAttackEndPhase() {
  Character* attacker = _character.get();
  if (!attacker) return;
  const int damage = attacker->GetDamage();
  attacker->Play(attacker->GetAttackAnimation());
  engine::Ref<Character> ref(attacker);
  engine::Ref<CharacterAttackingPhase> self(this);
  const float delay = attacker->IsRangedWeapon() ? RangedHitDelay : 0.0f;
  // Not tied to the phase: a replaced phase still lands its blow.
  auto hit = [ref, damage] {
    if (Character* a = ref.get()) HitOn(*a, damage);
  };
  // A blow without delay lands before the projectile call below. A ranged one looks up the current
  // target only when it lands, not when the shot starts.
  if (delay <= 0)
    hit();
  else
    MonoExtensions::Execute(delay, hit);
  if (Character* target = attacker->CurrentAttackTarget.get())
    attacker->MaybeThrowProjectiles(damage, target, target->GetPosition(),
                                    ProjectileGroundDuration);
  else
    attacker->MaybeThrowProjectiles(damage, nullptr, attacker->GetPosition(),
                                    ProjectileGroundDuration);
}

int CharacterAttackingPhase::DealDamage(Character& attacker, Character& target, int damage) {
  if (target.HasTeleportedThisRound() && !attacker.IsCounterAttacking()) return 0;
  if (attacker.IsFireballAttack()) return 0;
  const engine::Vec3 from = attacker.GetLastJumpPosition();
  const int dealt =
      target.TakeDamage(&attacker, attacker.GetCurrentWeapon(), damage, {from.x, from.y});
  // Only a combo count of 0 or 1 wears the weapon, so the second and later blows of a combo cost
  // nothing, and neither does a dodged one.
  if (dealt > 0 && attacker.GetComboDamageBonus() <= 1 && target.DamageToWeapon() > 0)
    attacker.OnAttack(target.DamageToWeapon());
  return dealt;
}

void CharacterAttackingPhase::HitOn(Character& attacker, int damage) {
  if (Character* target = attacker.CurrentAttackTarget.get()) DealDamage(attacker, *target, damage);
  engine::Ref<Character> ref(&attacker);
  attacker.PlayAttackLandingAnimation([ref] {
    if (Character* a = ref.get()) a->OnAttackFinished();
  });
  // A fire breather already going backward stays so; other figures turn back only once no target
  // is pending.
  if (attacker.IsFireballAttack()) {
    if (!attacker.WasGoingBackward()) attacker.SetMovingForward();
  } else if (attacker.PendingTargets.empty()) {
    attacker.SetMovingBackward();
  }
  attacker.ResetAttackAttemptCount();
}

void CharacterAttackingPhase::Hit(int damage) {
  if (Character* a = _character.get()) HitOn(*a, damage);
}
