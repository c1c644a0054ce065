#pragma once

#include <string>

#include "battle/Character.h"

class ChestData;

// A chest as a figure on the ring grid, over its ChestData: it never attacks, walks or dodges.
// The battle's own end chest is a monster; nothing in the battle makes one of these.
class Chest final : public Character {
 public:
  static Chest* Create(ChestData& chestData, CharacterEvents& characterEvents);
  Chest& Init(ChestData& chestData, CharacterVisual& characterVisual,
              CharacterEvents& characterEvents);

  std::string Id() const override;
  std::string Name() const override;
  float AttackMovementDuration() const override { return 0; }
  float RunningSpeed() const override { return 0; }
  float MissRate() const override { return 0; }
  int ComputeDamage() override { return 0; }
  Element GetCharacterElement() const override { return Element::None; }
  Element GetWeaponElementWeak() const override { return Element::None; }
  Element GetWeaponElementCritical() const override { return Element::None; }
  Element GetWeaponElementMiss() const override { return Element::None; }

  ChestData* Data() const { return _chestData; }

 private:
  ChestData* _chestData = nullptr;
};
