#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "screens/UIMenuPopup.h"

struct WeaponConfig;
class WeaponData;
class UIGameButton;

// The picture of a weapon not found yet. Complete, and opened by nothing.
class UILockedWeaponsDetailsPopup final : public UIMenuPopup {
 public:
  static constexpr const char* kTemplate = "UI/LockedWeaponDetailsPopup";

  struct Fields {
    engine::Image* weaponImage = nullptr;
    UIGameButton* buttonClose = nullptr;
    engine::Label* missionText = nullptr;
    engine::Label* missionProgressText = nullptr;
    engine::Slider* missionSlider = nullptr;
  };
  UILockedWeaponsDetailsPopup() = default;
  explicit UILockedWeaponsDetailsPopup(const Fields& fields);

  UILockedWeaponsDetailsPopup& Init(const ::WeaponConfig& weaponConfig, WeaponData& weaponData);
  const ::WeaponConfig* WeaponConfig() const { return _weaponConfig; }

  // The close button (and the back key) hides the popup.
  void Awake() override;

 private:
  engine::Ref<engine::Image> _weaponImage;
  engine::Ref<UIGameButton> _buttonClose;
  // Never written.
  engine::Ref<engine::Label> _missionText, _missionProgressText;
  engine::Ref<engine::Slider> _missionSlider;
  const ::WeaponConfig* _weaponConfig = nullptr;
};
