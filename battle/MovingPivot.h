#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/tables/Element.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine
struct WeaponConfig;

// The component on a figure's moving pivot (its map point): the target signs shown while the
// hero's weapon shape covers the figure, the shadows and the exclamation mark of a monster
// waiting to attack.
class MovingPivot final : public engine::Component {
 public:
  struct Parts {
    engine::Object* target = nullptr;  // the plain, weak and critical target signs
    engine::Object* targetWeak = nullptr;
    engine::Object* targetCritical = nullptr;
    engine::Object* exclamationMark = nullptr;
    engine::SpriteRenderer* shadow = nullptr;        // the normal shadow
    engine::SpriteRenderer* shadowSelect = nullptr;  // the shadow while targeted
  };

  explicit MovingPivot(const Parts& parts);

  void Init(Element characterElement) { _characterElement = characterElement; }
  // The critical sign when the figure's element is the weapon's critical one, the weak sign when
  // it is its weak one, the plain sign when neither shows.
  void ShowTargetSign(const WeaponConfig& weaponConfig);
  void HideTargetSign();
  // No sign, the exclamation mark exactly while waiting to attack, the normal shadow.
  void HideTarget();
  void SetWaitingToAttack(bool isWaiting);
  void MaybePlayExclamationMarkAnim();
  void HideExclamationMark();
  void RemoveShadows();
  void HideShadow();
  void ShowShadow();
  // Tints the shadow's own colour, so its art stays a shadow under a white figure.
  void SetShadowColor(engine::Color color);

  bool IsWaitingToAttack() const { return _isWaitingToAttack; }
  engine::SpriteRenderer* Shadow() const { return _shadow; }
  engine::SpriteRenderer* ShadowSelect() const { return _shadowSelect; }

 protected:
  // Hides the three signs and the exclamation mark and takes the mark's animator.
  void Awake() override;

 private:
  engine::Object* _target;
  engine::Object* _targetWeak;
  engine::Object* _targetCritical;
  engine::Object* _exclamationMark;
  engine::SpriteRenderer* _shadow;
  engine::SpriteRenderer* _shadowSelect;
  bool _isWaitingToAttack = false;
  engine::Animator* _exclamationAnimator = nullptr;
  Element _characterElement = Element::None;
  engine::Color _shadowTint;
};
