/*
 * Shows the weapon's shadow and, once the banner is in, flashes the bar's fill white. The flash is
 * a sequence kept in _sequence, which a new OnShown or the destruction of the panel kills.
 */
#include "screens/UINotificationNewWeapon.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/tables/WeaponConfig.h"

void UINotificationNewWeapon::Init(const WeaponConfig& weaponConfig) {
  if (engine::Image* shadow = _weaponShadowImage.get())
    shadow->SetSprite("Weapons/" + weaponConfig.Id + "/UI_w_" + weaponConfig.Id);
}

void UINotificationNewWeapon::OnShown() {
  engine::Image* fill = _missionSliderFillImage.get();
  if (!fill) return;
  if (_sequence) _sequence->Kill();
  const engine::Color start = fill->color();
  engine::Ref<engine::Image> fillRef(fill);
  _sequence = engine::Sequence::Create();
  _sequence->SetTarget(*this);
  // Waits 0.4 s, flashes for 0.3 s, then puts the starting colour back at 0.7 s; the callback
  // checks its Ref in case the image is gone by then.
  _sequence->AppendInterval(kFlashDelay)
      .Append(engine::UiTweens::Tint(*fill, engine::Color::white(), kFlashDuration)
                  ->SetEase(engine::Ease::Flash, kFlashes)
                  .shared_from_this())
      .AppendCallback([fillRef, start] {
        if (engine::Image* f = fillRef.get()) f->SetColor(start);
      });
}

void UINotificationNewWeapon::OnDestroy() {
  if (_sequence) _sequence->Kill();
  _sequence.reset();
}
