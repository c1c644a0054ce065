#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Character;

// One attack of a figure, as a component on its object for that attack: what happens when the
// attack lands and when the attack is over. The base is the plain blow of the hero's melee and
// ranged weapons and of every monster without an attack of its own.
class CharacterAttackingPhase : public engine::Component {
 public:
  static constexpr float RangedHitDelay = 0.25f;
  static constexpr float ProjectileGroundDuration = 0.2f;

  CharacterAttackingPhase& Init(Character& character);

  // The attack lands: one damage roll, the attack pose, the blow (0.25 s later from range) and
  // the projectile.
  virtual void StartAttackEndPhase();
  virtual bool IsOver() const;
  virtual void MoveTowardOpponent() {}
  virtual void MoveBackToPosition() {}

  bool IsCharacterAttacking() const;
  bool IsCharacterIdle() const;
  Character* Attacker() const { return _character.get(); }

 protected:
  // The blow on the attacker's current target: spared when it teleported away (unless this is a
  // counter-attack), the weapon worn on the combo's first damaging blow, the landing squash, and
  // the attacker sent on its way.
  void Hit(int damage);
  // Damage without the landing: the shared part of every blow. Answers the damage dealt.
  static int DealDamage(Character& attacker, Character& target, int damage);
  static void HitOn(Character& attacker, int damage);

  engine::Ref<Character> _character;
};
