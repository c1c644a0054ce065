#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}
class CharacterSkin;

// The figure's pictures: one sprite renderer per pose. Every play of an animator state first
// switches all eighteen off; the state's clip switches on the ones of its pose.
class CharacterRenderer final : public engine::Component {
 public:
  static constexpr size_t PoseCount = 18;
  // The renderers in declaration order: _attack1, _attack2, _death0 .. _death3, _damaged1,
  // _damaged2, _idle, _jump, _run1, _run2, _win, _dodge, _surprised, _weaponFound, _opened,
  // _sleep.
  using Poses = std::array<engine::SpriteRenderer*, PoseCount>;

  explicit CharacterRenderer(const Poses& poses);

  // Each pose renderer takes the skin's sprite of its pose, then all are hidden; a null skin
  // warns and changes nothing. isChangeColor changes nothing.
  void ApplySkin(const CharacterSkin* skin, bool isChangeColor);
  void HideAll();
  void SetColor(engine::Color color);
  std::string GetIdleSprite() const;
  const Poses& poses() const { return _poses; }

 private:
  engine::SpriteRenderer* _attack1;
  engine::SpriteRenderer* _attack2;
  engine::SpriteRenderer* _death0;
  engine::SpriteRenderer* _death1;
  engine::SpriteRenderer* _death2;
  engine::SpriteRenderer* _death3;
  engine::SpriteRenderer* _damaged1;
  engine::SpriteRenderer* _damaged2;
  engine::SpriteRenderer* _idle;
  engine::SpriteRenderer* _jump;
  engine::SpriteRenderer* _run1;
  engine::SpriteRenderer* _run2;
  engine::SpriteRenderer* _win;
  engine::SpriteRenderer* _dodge;
  engine::SpriteRenderer* _surprised;
  engine::SpriteRenderer* _weaponFound;
  engine::SpriteRenderer* _opened;
  engine::SpriteRenderer* _sleep;
  Poses _poses;
};
