/*
 * Switches a figure's ground markers: three target signs, an exclamation mark and two shadows,
 * each skipped when null. Awake hides the signs and the mark and reads the shadow's starting
 * colour, on which SetShadowColor later builds. The waiting flag is kept apart from the mark's
 * visibility, so HideTarget can bring back a mark that HideExclamationMark switched off.
 */
#include "battle/MovingPivot.h"

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/tables/WeaponConfig.h"

MovingPivot::MovingPivot(const Parts& parts)
    : _target(parts.target),
      _targetWeak(parts.targetWeak),
      _targetCritical(parts.targetCritical),
      _exclamationMark(parts.exclamationMark),
      _shadow(parts.shadow),
      _shadowSelect(parts.shadowSelect) {}

void MovingPivot::Awake() {
  HideTargetSign();
  HideExclamationMark();
  if (_exclamationMark) _exclamationAnimator = _exclamationMark->GetComponent<engine::Animator>();
  if (_shadow) _shadowTint = _shadow->color();
}

void MovingPivot::ShowTargetSign(const WeaponConfig& weaponConfig) {
  // The two tests are independent, so a weapon whose critical and weak elements are the same
  // lights both signs.
  const bool critical = _characterElement == weaponConfig.ElementCritical;
  const bool weak = _characterElement == weaponConfig.ElementWeak;
  if (_targetCritical) _targetCritical->SetActive(critical);
  if (_targetWeak) _targetWeak->SetActive(weak);
  if (_target) _target->SetActive(!critical && !weak);
}

void MovingPivot::HideTargetSign() {
  for (engine::Object* sign : {_target, _targetWeak, _targetCritical})
    if (sign) sign->SetActive(false);
}

void MovingPivot::HideTarget() {
  HideTargetSign();
  if (_exclamationMark) _exclamationMark->SetActive(_isWaitingToAttack);
  if (_shadow) _shadow->SetEnabled(true);
  if (_shadowSelect) _shadowSelect->SetEnabled(false);
}

void MovingPivot::SetWaitingToAttack(bool isWaiting) {
  _isWaitingToAttack = isWaiting;
  if (_exclamationMark) _exclamationMark->SetActive(isWaiting);
  // The mark must be switched on first, because the animation plays only on an object active in
  // the hierarchy.
  if (isWaiting) MaybePlayExclamationMarkAnim();
}

void MovingPivot::MaybePlayExclamationMarkAnim() {
  if (_isWaitingToAttack && _exclamationAnimator && _exclamationMark->activeInHierarchy())
    _exclamationAnimator->Play("ExclamationMark", 0);
}

void MovingPivot::HideExclamationMark() {
  if (_exclamationMark) _exclamationMark->SetActive(false);
}

void MovingPivot::RemoveShadows() { HideShadow(); }

void MovingPivot::HideShadow() {
  if (_shadow) _shadow->gameObject().SetActive(false);
}

void MovingPivot::ShowShadow() {
  if (_shadow) _shadow->gameObject().SetActive(true);
}

void MovingPivot::SetShadowColor(engine::Color color) {
  // Multiplies by the colour kept from Awake, not the current one, so repeated tints don't
  // compound: 0.5 applied twice still gives half the base.
  if (_shadow)
    _shadow->SetColor({color.r * _shadowTint.r, color.g * _shadowTint.g, color.b * _shadowTint.b,
                       color.a * _shadowTint.a});
}
