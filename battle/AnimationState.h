#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/tables/EnumNames.h"
#include "foundation/utils/Utils.h"

// The states of a figure's animator; the state played is the value's name. The "Weapon04" and
// "Weapon09" names are the variants a figure holding "weapon04" or "weapon09" plays instead.
enum class AnimationState : int32_t {
  Invalid = -1,
  Idle = 0,
  IdleWeapon04 = 1,
  IdleRanged = 2,
  IdleRangedWeapon09 = 3,
  IdlePetrified = 4,
  IdleUnderwater = 5,
  Run = 6,
  RunUnderwater = 7,
  Jump = 8,
  JumpWeapon04 = 9,
  JumpRanged = 10,
  JumpRangedWeapon09 = 11,
  JumpPeakReached = 12,
  JumpPeakReachedWeapon09 = 13,
  AttackMelee = 14,
  AttackMeleeWeapon04 = 15,
  AttackFire = 16,
  AttackRanged = 17,
  AttackRangedWeapon09 = 18,
  Dodge = 19,
  Damaged = 20,
  DamagedBig = 21,
  DamagedPetrified = 22,
  Death = 23,
  IdleWin = 24,
  IdleSurprised = 25,
  IdleWeaponFound = 26,
  Landing = 27,
  Opened = 28,
  Sleep = 29,
};

// The names in value order, from Invalid.
// clang-format off
inline constexpr std::array<std::string_view, 31> kAnimationStateNames = {
    "Invalid",
    "Idle", "IdleWeapon04", "IdleRanged", "IdleRangedWeapon09", "IdlePetrified", "IdleUnderwater",
    "Run", "RunUnderwater",
    "Jump", "JumpWeapon04", "JumpRanged", "JumpRangedWeapon09", "JumpPeakReached",
    "JumpPeakReachedWeapon09",
    "AttackMelee", "AttackMeleeWeapon04", "AttackFire", "AttackRanged", "AttackRangedWeapon09",
    "Dodge", "Damaged", "DamagedBig", "DamagedPetrified", "Death",
    "IdleWin", "IdleSurprised", "IdleWeaponFound", "Landing", "Opened", "Sleep"};
// clang-format on

inline std::string_view ToString(AnimationState state) {
  const int index = static_cast<int>(state) + 1;
  if (index < 0 || index >= static_cast<int>(kAnimationStateNames.size())) return "Invalid";
  return kAnimationStateNames[static_cast<size_t>(index)];
}

template <>
struct Utils::Enum::Names<AnimationState> {
  static AnimationState Parse(std::string_view s, AnimationState d) {
    return enum_names::Parse(s, kAnimationStateNames, d, -1);
  }
};
