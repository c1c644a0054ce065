/*
 * Shows a weapon's picture in a popup with a close button; Awake wires the button and Init sets
 * the weapon.
 */
#include "screens/UILockedWeaponsDetailsPopup.h"

#include "foundation/tables/WeaponConfig.h"
#include "foundation/utils/Extensions.h"
#include "screens/UIGameButton.h"

UILockedWeaponsDetailsPopup::UILockedWeaponsDetailsPopup(const Fields& f)
    : _weaponImage(f.weaponImage),
      _buttonClose(f.buttonClose),
      _missionText(f.missionText),
      _missionProgressText(f.missionProgressText),
      _missionSlider(f.missionSlider) {}

void UILockedWeaponsDetailsPopup::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* close = _buttonClose.get()) {
    Extensions::OnClick(*close, static_cast<UIMenu*>(this), &UIMenu::Hide);
    close->ActivateOnBackKey();
  }
}

UILockedWeaponsDetailsPopup& UILockedWeaponsDetailsPopup::Init(const ::WeaponConfig& weaponConfig,
                                                               WeaponData& /*weaponData*/) {
  // Kept as a pointer, not a copy, so the config has to outlive its use through WeaponConfig().
  _weaponConfig = &weaponConfig;
  // An Id of "axe" gives "Weapons/axe/UI_w_axe".
  if (engine::Image* picture = _weaponImage.get())
    picture->SetSprite("Weapons/" + weaponConfig.Id + "/UI_w_" + weaponConfig.Id);
  return *this;
}
