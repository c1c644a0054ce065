#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

class Character;
class WeaponData;

// The hub of the notifications about a battle's figures. One hub serves a whole battle (the world
// selector's hero preview has one of its own): the figures raise, the battle controller, the
// monsters' manager and the battle screens listen. It holds the seventeen notifications and
// nothing else; each follows the engine's event rules (subscription order over the list as it
// stood when the raise began, a handler added twice runs twice, a raise without handlers does
// nothing). Figures and weapons arrive by pointer for the length of the call; an attacker or a
// weapon may be null.
class CharacterEvents final {
 public:
  // attacker, defender, weapon, damage: the end of every hit that was not dodged.
  engine::Event<Character*, Character*, WeaponData*, int> DamagedEvent;
  // attacker, defender: the start of every hit, before the dodge roll.
  engine::Event<Character*, Character*> AttackThrownEvent;
  engine::Event<Character*> UnpetrificationStartedEvent;
  engine::Event<Character*, Character*> PetrificationStartedEvent;  // attacker, defender
  engine::Event<Character*> PetrificationEndedEvent;
  engine::Event<Character*, int> HealedEvent;  // the amount applied
  engine::Event<Character*> ScaleToDeadEvent;
  engine::Event<Character*> AttackMovementStartedEvent;
  engine::Event<Character*, WeaponData*> WeaponChangedEvent;
  engine::Event<Character*> WaitingToAttackEvent;
  engine::Event<> TargetReachedEvent;
  engine::Event<> FirebreathEvent;
  engine::Event<> SippedEvent;
  // from, to, weapon, how long the projectile stays on the ground (seconds).
  engine::Event<engine::Vec3, engine::Vec3, WeaponData*, float> ProjectileLandedEvent;
  engine::Event<Character*> DivedInEvent;
  engine::Event<Character*> DivedOutEvent;
  // attacker, defender, where the dodge text shows.
  engine::Event<Character*, Character*, engine::Vec3> DodgedEvent;

  void OnDamaged(Character* attacker, Character* defender, WeaponData* weapon, int damage) {
    DamagedEvent.Raise(attacker, defender, weapon, damage);
  }
  void OnAttackThrown(Character* attacker, Character* defender) {
    AttackThrownEvent.Raise(attacker, defender);
  }
  void OnUnpetrificationStarted(Character* character) {
    UnpetrificationStartedEvent.Raise(character);
  }
  void OnPetrificationStarted(Character* attacker, Character* defender) {
    PetrificationStartedEvent.Raise(attacker, defender);
  }
  void OnPetrificationEnded(Character* character) { PetrificationEndedEvent.Raise(character); }
  void OnHealed(Character* character, int amount) { HealedEvent.Raise(character, amount); }
  void OnScaleToDead(Character* character) { ScaleToDeadEvent.Raise(character); }
  void OnAttackMovementStarted(Character* character) {
    AttackMovementStartedEvent.Raise(character);
  }
  void OnWeaponChanged(Character* character, WeaponData* weapon) {
    WeaponChangedEvent.Raise(character, weapon);
  }
  void OnWaitingToAttack(Character* character) { WaitingToAttackEvent.Raise(character); }
  void OnTargetReached() { TargetReachedEvent.Raise(); }
  void OnFirebreath() { FirebreathEvent.Raise(); }
  void OnSipped() { SippedEvent.Raise(); }
  void OnProjectileLanded(engine::Vec3 from, engine::Vec3 to, WeaponData* weapon,
                          float groundDuration) {
    ProjectileLandedEvent.Raise(from, to, weapon, groundDuration);
  }
  void OnDivedIn(Character* character) { DivedInEvent.Raise(character); }
  void OnDivedOut(Character* character) { DivedOutEvent.Raise(character); }
  void OnDodged(Character* attacker, Character* defender, engine::Vec3 markPoint) {
    DodgedEvent.Raise(attacker, defender, markPoint);
  }
};
