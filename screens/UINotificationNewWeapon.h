#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "screens/UINotificationPanel.h"

struct WeaponConfig;

// The banner's "new weapon" content: the weapon's shadow and a white flash of the bar.
class UINotificationNewWeapon final : public UINotificationPanel {
 public:
  static constexpr float kFlashDelay = 0.4f;
  static constexpr float kFlashDuration = 0.3f;
  static constexpr int kFlashes = 6;

  UINotificationNewWeapon(engine::Image* weaponShadowImage, engine::Image* missionSliderFillImage)
      : _weaponShadowImage(weaponShadowImage), _missionSliderFillImage(missionSliderFillImage) {}

  // The shadow "Weapons/<id>/UI_w_<id>".
  void Init(const WeaponConfig& weaponConfig);
  void OnShown() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> _weaponShadowImage;
  engine::Ref<engine::Image> _missionSliderFillImage;
  engine::SequencePtr _sequence;
};
