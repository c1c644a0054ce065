/*
 * Declares a popup that presents one weapon at a time and can be filled again for another.
 * UIWeaponsPanel pushes it and then calls Init with the weapon's config, its data and an equip
 * action, which is null when the weapon already sits in a slot. The widgets come in through Fields
 * and are kept as Ref members, while the weapon is kept as plain pointers. Loot and level-up
 * handlers are declared beside the click handlers, so the popup has to follow changes to the
 * weapon and the purse as well as taps.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/tables/LootProfile.h"
#include "progression/CurrencyReason.h"
#include "screens/UIMenuPopup.h"

struct WeaponConfig;
class WeaponData;
class UIGameButton;

// A found weapon in full: its stats with the next level's gains, its range shape, the upgrade
// for coins once its cards suffice, and the equip button that runs the page's action.
class UIWeaponsDetailsPopup final : public UIMenuPopup {
 public:
  static constexpr const char* kTemplate = "UI/WeaponDetailsPopup";
  static constexpr const char* kBonusColor = "#FF4364FF";
  static constexpr const char* kBonusColorOff = "#C6AA94FF";
  static constexpr float kArrowRise = 0.35f;
  static constexpr float kArrowDuration = 1;
  static constexpr float kPunch = 0.5f;
  static constexpr float kPunchDuration = 0.5f;
  static constexpr float kDamageDelay = 0.25f;
  static constexpr float kSliderDuration = 0.5f;

  // The widgets handed to the constructor. Each pointer starts null, so a caller can name just the
  // ones it has.
  struct Fields {
    engine::Label* title = nullptr;
    engine::Label* levelText = nullptr;
    engine::Label* damageText = nullptr;
    engine::Label* damageBonusText = nullptr;
    engine::Label* hpText = nullptr;
    engine::Label* hpBonusText = nullptr;
    engine::Label* weaponShapeText = nullptr;
    engine::Label* buttonUpgradeText = nullptr;
    engine::Label* buttonUpgradePriceText = nullptr;
    engine::Label* buttonEquipText = nullptr;
    engine::Label* cardProgressText = nullptr;
    engine::Image* weaponImage = nullptr;
    engine::Image* weaponShapeImage = nullptr;
    engine::Object* upgradeArrowLevel = nullptr;
    engine::Object* upgradeArrowDamage = nullptr;
    engine::Object* upgradeArrowHP = nullptr;
    UIGameButton* buttonUpgrade = nullptr;
    UIGameButton* buttonEquip = nullptr;
    UIGameButton* buttonClose = nullptr;
    engine::Slider* cardSlider = nullptr;
  };
  // Leaves the widget references at their defaults and the weapon pointers null, so weaponData()
  // returns null on a popup built this way until a weapon is set.
  UIWeaponsDetailsPopup() = default;
  explicit UIWeaponsDetailsPopup(const Fields& fields);

  // isEquipped is not read. The caller pushes the popup.
  UIWeaponsDetailsPopup& Init(const WeaponConfig& weaponConfig, WeaponData& weaponData,
                              bool isEquipped, std::function<void()> onEquipConfirmed);
  // Coins enough, below the top level and the cards collected.
  bool CanUpgrade() const;

  void Awake() override;
  void OnPop() override;
  void OnEnable() override;
  void OnDisable() override;

  WeaponData* weaponData() const { return _weaponData; }
  // Returns a reference to the member itself, not a copy of the pointer. A caller that keeps the
  // reference sees a later tween take its place; one that needs this very tween must copy the
  // pointer.
  const engine::SequencePtr& levelUpTween() const { return _levelUpTween; }
  const engine::TweenPtr& cardSliderTween() const { return _cardSliderTween; }

 private:
  void ApplyWeapon();
  void RefreshStats();
  void RefreshButtons();
  void RefreshPicture();
  void RefreshCardProgress();
  void SetArrowsAlpha(float alpha);
  void OnUpgradeClicked();
  void OnEquipClicked();
  // Takes the same parameters as UIWeaponsPanelBox::OnLootUpdated, which is bound to
  // LootUpdatedEvent.
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void OnLevelUp(const std::string& weaponId);
  void Listen(bool on);

  engine::Ref<engine::Label> _title, _levelText, _damageText, _damageBonusText, _hpText,
      _hpBonusText, _weaponShapeText, _buttonUpgradeText, _buttonUpgradePriceText, _buttonEquipText,
      _cardProgressText;
  engine::Ref<engine::Image> _weaponImage, _weaponShapeImage;
  engine::Ref<engine::Object> _upgradeArrowLevel, _upgradeArrowDamage, _upgradeArrowHP;
  engine::Ref<UIGameButton> _buttonUpgrade, _buttonEquip, _buttonClose;
  engine::Ref<engine::Slider> _cardSlider;
  // Plain pointers that own nothing. The config and the data must outlive their use here; the data
  // belongs to the weapon manager.
  const WeaponConfig* _weaponConfig = nullptr;
  WeaponData* _weaponData = nullptr;
  // May be empty, since the page passes nullptr for a weapon opened from its slot. Calling an
  // empty std::function throws, so it has to be tested before it is run.
  std::function<void()> _onEquipConfirmed;
  engine::SequencePtr _levelUpTween;
  float _sliderLastValue = -1;
  engine::TweenPtr _cardSliderTween;
  bool _listening = false;
};
