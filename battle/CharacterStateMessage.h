#pragma once

class Character;

// A message to a figure's state machine, from a figure to a figure (either may be null as the
// kind says). The kinds are the subclasses below.
class CharacterStateMessage {
 public:
  CharacterStateMessage(Character* from, Character* to) : From(from), To(to) {}
  virtual ~CharacterStateMessage() = default;

  Character* From;
  Character* To;
};

// The attacker turns to its next target: its machine enters the attacking state.
class CharacterAttackBegin final : public CharacterStateMessage {
 public:
  explicit CharacterAttackBegin(Character* attacker) : CharacterStateMessage(attacker, nullptr) {}
};

// A hit that was not dodged (the attacker may be null).
class CharacterDamageTaken final : public CharacterStateMessage {
 public:
  CharacterDamageTaken(Character* attacker, Character* defender)
      : CharacterStateMessage(attacker, defender) {}
};

// The hero's data reports a heal: brings a dead figure back.
class CharacterHealed final : public CharacterStateMessage {
 public:
  explicit CharacterHealed(Character* character) : CharacterStateMessage(character, character) {}
};

// Sent by nothing; carries the damage besides the two figures.
class CharacterTakeDamage final : public CharacterStateMessage {
 public:
  CharacterTakeDamage(Character* attacker, Character* defender, int damage)
      : CharacterStateMessage(attacker, defender), Damage(damage) {}
  int Damage;
};
