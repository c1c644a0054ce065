#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

// The look of one figure id: a sprite for every pose, the body's capsule, and where the status
// bar, the exclamation mark and the target arrow sit above the figure's map point. Skins are
// content files at "Characters/" + id + "Skin" (a JSON object with these member names), read once
// per run and kept.
class CharacterSkin final {
 public:
  // A 2D capsule as the skin describes it.
  struct Capsule {
    engine::Vec2 offset;
    engine::Vec2 size{0.5f, 1.0f};
  };

  // The skin at that resource path; null when there is none, or when its file does not read
  // (with "Failed to read skin '<path>': <reason>").
  static const CharacterSkin* Load(std::string_view path);

  std::string Attack1, Attack2;
  std::string Death0, Death1, Death2, Death3;
  std::string Damage1, Damage2;
  std::string Idle, Jump, Dodge;
  std::string Run1, Run2;
  std::string Win, Suprised, WeaponFound, Opened, Sleep;
  Capsule CapsuleCollider;
  float StatusBarPosY = 0;
  float ExclamationPosY = 0;
  float TargetArrowPosY = 0;
  // The local position of the skin's spawn point.
  engine::Vec3 SpawnPivot;
};
