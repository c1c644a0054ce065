#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/tables/LootProfile.h"
#include "foundation/tables/WeaponRangeType.h"
#include "progression/CurrencyReason.h"

struct WeaponConfig;
class WeaponData;
class UIBadge;
class UIGameButton;

// One weapon on the weapons page (a column box or an equipped slot) and on the weapon unlocked
// panel: its picture, level, damage, durability and card progress, with the upgrade and
// new-card badges. A box shows whatever weapon was applied last; the weapon data belongs to
// the weapon manager.
class UIWeaponsPanelBox final : public engine::Component {
 public:
  static constexpr const char* kTemplate = "UI/WeaponBox";
  static constexpr const char* kRepairStatusSprite = "UI/UI_weaponStatusRepair";
  static constexpr engine::Color kSlotBackground{49 / 255.f, 74 / 255.f, 87 / 255.f, 1};
  static constexpr engine::Color kLabelColor{49 / 255.f, 74 / 255.f, 87 / 255.f, 1};
  static constexpr engine::Color kBrokenLabelColor{185 / 255.f, 0, 77 / 255.f, 1};
  static constexpr const char* kLockedBackground = "#C5C5C5FF";
  static constexpr const char* kLockedTint = "#00000077";

  struct Fields {
    engine::Label* levelLabel = nullptr;
    engine::Label* damageLabel = nullptr;
    engine::Label* hpLabel = nullptr;
    engine::Label* cardProgressText = nullptr;
    engine::Label* lockedText = nullptr;
    engine::Label* lockedIconText = nullptr;
    engine::Image* weaponImage = nullptr;
    engine::Image* weaponBackgroundImage = nullptr;
    engine::Image* statusIconImage = nullptr;
    engine::Image* statusIconOverlayImage = nullptr;
    engine::Image* weaponBackgroundGradient = nullptr;
    engine::Object* statsPanel = nullptr;
    engine::Object* emptyBox = nullptr;
    engine::Object* cardIcons = nullptr;
    engine::Slider* hpSlider = nullptr;
    UIBadge* badgeUpgrade = nullptr;
    UIBadge* badgeNew = nullptr;
  };
  UIWeaponsPanelBox() = default;
  explicit UIWeaponsPanelBox(const Fields& fields);

  // The gradient colours of an unlocked box by range; false for a range outside the three.
  static bool RangeGradient(WeaponRangeType range, engine::Color& color1, engine::Color& color2);

  // Shows the weapon; the data must exist.
  void ApplyWeapon(const WeaponConfig& weaponConfig, WeaponData& weaponData, int index);
  UIWeaponsPanelBox& Init(const WeaponConfig& weaponConfig, WeaponData& weaponData, int index);
  void Equip(const WeaponConfig& weaponConfig, WeaponData& weaponData, int index) {
    ApplyWeapon(weaponConfig, weaponData, index);
  }
  // Applies the box's own weapon again; nothing for an empty box.
  void Refresh();
  // An equipped slot: its own background.
  void Select();
  void Unselect() {}
  void SetEmpty() { HideStatusIcons(); }
  // The status icon and its overlay, both badges and the card icons go.
  void HideStatusIcons();
  void HideBadgeNew();

  bool IsEmpty() const { return _weaponData == nullptr; }
  bool IsUnlocked() const;
  bool IsBroken() const;
  int GetMissingHP() const;
  bool NeedsRepairing() const { return GetMissingHP() > 0; }
  bool IsRepairing() const { return false; }
  bool CanAffordRepair() const;
  bool CanAffordUpgrade() const;
  bool IsUpgradeBadgeVisible() const;
  bool IsUpgradeBadgeAnimated() const;

  int Index() const { return _index; }
  const ::WeaponConfig* WeaponConfig() const { return _weaponConfig; }
  WeaponData* weaponData() const { return _weaponData; }
  bool isSelected() const { return _isSelected; }
  // The box's own button and canvas group (on its root), for the page.
  UIGameButton* button() const;
  engine::CanvasGroup* canvasGroup() const;

  engine::Label* levelLabel() const { return _levelLabel.get(); }
  engine::Label* damageLabel() const { return _damageLabel.get(); }
  engine::Label* hpLabel() const { return _hpLabel.get(); }
  engine::Label* cardProgressText() const { return _cardProgressText.get(); }
  engine::Image* weaponImage() const { return _weaponImage.get(); }
  engine::Image* backgroundImage() const { return _weaponBackgroundImage.get(); }
  engine::Image* gradient() const { return _weaponBackgroundGradient.get(); }
  engine::Image* statusIcon() const { return _statusIconImage.get(); }
  engine::Object* statsPanel() const { return _statsPanel.get(); }
  engine::Object* cardIcons() const { return _cardIcons.get(); }
  engine::Object* lockedText() const;
  engine::Slider* slider() const { return _hpSlider.get(); }
  UIBadge* badgeUpgrade() const { return _badgeUpgrade.get(); }
  UIBadge* badgeNew() const { return _badgeNew.get(); }
  const std::string& statusSprite() const { return _statusSprite; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefreshStats();
  void RefreshCardProgress();
  void RefreshStatusIcon();
  void RefreshPicture();
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void OnRepaired(const std::string& weaponId, int repairedAmount, bool skipFX);
  void OnLevelUp(const std::string& weaponId);
  void Listen(bool on);

  engine::Ref<engine::Label> _levelLabel, _damageLabel, _hpLabel, _cardProgressText, _lockedText,
      _lockedIconText;
  engine::Ref<engine::Image> _weaponImage, _weaponBackgroundImage, _statusIconImage,
      _statusIconOverlayImage, _weaponBackgroundGradient;
  engine::Ref<engine::Object> _statsPanel, _emptyBox, _cardIcons;
  engine::Ref<engine::Slider> _hpSlider;
  engine::Ref<UIBadge> _badgeUpgrade, _badgeNew;
  WeaponData* _weaponData = nullptr;
  const ::WeaponConfig* _weaponConfig = nullptr;
  engine::TweenPtr _sliderColorTween;
  bool _isSelected = false;
  int _index = 0;
  // The repair picture the status would show; the icon itself stays off on the page.
  std::string _statusSprite;
  bool _listening = false;
};
