#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tables/WeaponRangeType.h"
#include "screens/UIMenuPage.h"

struct WeaponConfig;
class UIGameButton;
class UIWeaponsPanelBox;
class UIWeaponsDetailsPopup;
class UILockedWeaponsDetailsPopup;
class UIWeaponUnlockedPanel;

// Every weapon in three columns by range, under one equipped slot per range. A found weapon
// opens its details, where equipping flies a copy of its box into the range's slot and puts the
// weapon that was there back into its column; closing the page writes the slots into the
// profile. The boxes are built once, with the page, and applied again whenever it is shown.
class UIWeaponsPanel final : public UIMenuPage {
 public:
  static constexpr const char* kTemplate = "UI/WeaponsPanel";
  static constexpr const char* kLockedExplanation = "You haven't found this card yet";
  static constexpr float kEquipDelay = 0.1f;
  static constexpr float kSlotDelay = 0.15f;
  static constexpr float kFlyDuration = 0.4f;
  static constexpr float kFadeDelay = 0.15f;
  static constexpr float kFadeDuration = 0.2f;
  static constexpr float kSlotPunch = 0.25f;
  static constexpr float kSlotPunchDuration = 0.25f;
  static constexpr size_t kSlotCount = 3;

  struct Fields {
    UIGameButton* closeButton = nullptr;
    engine::RectTransform* viewportContentRangeShort = nullptr;
    engine::RectTransform* viewportContentRangeMedium = nullptr;
    engine::RectTransform* viewportContentRangeLong = nullptr;
    engine::RectTransform* weaponRoot = nullptr;
    UIWeaponsDetailsPopup* detailsPopup = nullptr;
    UILockedWeaponsDetailsPopup* lockedDetailsPopup = nullptr;
    UIWeaponUnlockedPanel* unlockedPanel = nullptr;
    std::vector<UIWeaponsPanelBox*> selectedWeapons;
  };
  UIWeaponsPanel() = default;
  explicit UIWeaponsPanel(const Fields& fields);

  // A new box of the template showing the weapon.
  static UIWeaponsPanelBox* CreateWeaponBox(const WeaponConfig& weaponConfig, int index,
                                            engine::Object* parent = nullptr);

  void Awake() override;
  void OnEnable() override;

  void AddWeapons(WeaponRangeType rangeType, engine::RectTransform* viewport, int rangeTypeIndex);
  void OnWeaponClicked(UIWeaponsPanelBox* weaponBox, const WeaponConfig* weaponConfig,
                       int rangeTypeIndex);
  void Equip(UIWeaponsPanelBox& weaponBox, const WeaponConfig& weaponConfig, int rangeTypeIndex);
  void OnCloseButtonClicked();

  UIWeaponsPanelBox* slot(size_t index) const;
  // The column box of a weapon, or null.
  UIWeaponsPanelBox* box(int rangeTypeIndex, const std::string& weaponId) const;
  UIWeaponsDetailsPopup* detailsPopup() const { return _detailsPopup.get(); }
  engine::RectTransform* weaponRoot() const { return _weaponRoot.get(); }

 private:
  engine::Routine EquipCR(engine::Ref<UIWeaponsPanelBox> weaponBox,
                          const WeaponConfig* weaponConfig, int rangeTypeIndex);
  void ShowSlotDetails(size_t slotIndex);

  engine::Ref<UIGameButton> _closeButton;
  engine::Ref<engine::RectTransform> _viewportContentRangeShort, _viewportContentRangeMedium,
      _viewportContentRangeLong, _weaponRoot;
  engine::Ref<UIWeaponsDetailsPopup> _detailsPopup;
  engine::Ref<UILockedWeaponsDetailsPopup> _lockedDetailsPopup;
  engine::Ref<UIWeaponUnlockedPanel> _unlockedPanel;
  std::vector<engine::Ref<UIWeaponsPanelBox>> _selectedWeapons;
  std::vector<std::map<std::string, engine::Ref<UIWeaponsPanelBox>>> _weaponBoxes;
  // The one details binding of each slot's button.
  std::array<engine::EventToken, kSlotCount> _slotClicks{};
};
