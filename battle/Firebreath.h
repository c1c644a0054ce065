#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

class Character;

// A fire-breather's attack: a line of up to three flames walking from its cell towards the
// centre, 0.1 s apart, burning whoever stands in the cells it reaches; the defender (the hero)
// burns only when the line passes the first layer within those three steps.
class Firebreath final : public engine::Component {
 public:
  static constexpr int MaxFlames = 3;
  static constexpr float StepInterval = 0.1f;

  // A new object "Firebreath" with the breath started; the caller hangs it on the attacker.
  static Firebreath* Create(Character& attacker, int damage, Character* target);
  void Init(Character& attacker, int damage, Character* target);

  int FlameCount() const { return _flameCount; }

 private:
  engine::Routine Breathe();
  engine::Object* MakeFlame(engine::Vec3 at, float pause, float delay = 0);

  engine::Ref<Character> _attacker;
  engine::Ref<Character> _defender;
  int _damage = 0;
  int _flameCount = 0;
  std::vector<engine::SequencePtr> _flameAnimations;
};
