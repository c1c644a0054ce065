/*
 * Declares the popup as a set of widgets it refers to, a hero view it owns and two animations that
 * may be running. Until Init has found a hero the view is null and CanUpgrade is false. The
 * refresh methods and event handlers are private, so outside code drives the popup through Init
 * and the menu callbacks.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/tables/LootProfile.h"
#include "progression/CurrencyReason.h"
#include "progression/HeroData.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;

// A hero in full: HP with the next level's gain, the upgrade for coins once its cards suffice,
// and "SELECT", which runs the caller's action (making the hero the current one) and closes.
class UIHeroDetailsPopup final : public UIMenuPopup {
 public:
  static constexpr const char* kTemplate = "UI/HeroDetailsPopup";
  // Colour of the HP bonus while CanUpgrade holds; kBonusColorOff replaces it otherwise.
  static constexpr const char* kBonusColor = "#FF4364FF";
  static constexpr const char* kBonusColorOff = "#C6AA94FF";
  static constexpr float kArrowRise = 0.35f;
  static constexpr float kArrowDuration = 1;
  static constexpr float kPunch = 0.5f;
  static constexpr float kPunchDuration = 0.5f;
  static constexpr float kSliderDuration = 0.5f;

  // Each pointer defaults to null and goes into a Ref; Awake leaves out the click wiring of a
  // missing button.
  struct Fields {
    engine::Label* title = nullptr;
    engine::Label* levelText = nullptr;
    engine::Label* hpText = nullptr;
    engine::Label* hpBonusText = nullptr;
    engine::Label* buttonUpgradeText = nullptr;
    engine::Label* buttonUpgradePriceText = nullptr;
    engine::Label* buttonEquipText = nullptr;
    engine::Label* cardProgressText = nullptr;
    engine::Image* heroImage = nullptr;
    engine::Object* upgradeArrowLevel = nullptr;
    engine::Object* upgradeArrowHP = nullptr;
    UIGameButton* buttonUpgrade = nullptr;
    UIGameButton* buttonEquip = nullptr;
    UIGameButton* buttonClose = nullptr;
    engine::Slider* cardSlider = nullptr;
  };
  UIHeroDetailsPopup() = default;
  explicit UIHeroDetailsPopup(const Fields& fields);

  // Shows the hero (a view of its own) and marks it seen. The caller pushes the popup.
  UIHeroDetailsPopup& Init(const HeroData& heroData, std::function<void()> onEquipConfirmed);
  // True only if coins, level cap and cards all allow the next level; false without a player or a
  // hero.
  bool CanUpgrade() const;

  void Awake() override;
  void OnPop() override;
  void OnEnable() override;
  void OnDisable() override;

  // Null until Init finds the hero. Do not keep the pointer across another Init, which can replace
  // the object.
  HeroData* heroData() const { return _heroData.get(); }
  // Null before the first level-up animation and again once one has completed.
  const engine::SequencePtr& levelUpTween() const { return _levelUpTween; }
  const engine::TweenPtr& cardSliderTween() const { return _cardSliderTween; }

 private:
  void ApplyHero();
  void RefreshStats();
  void RefreshButtons();
  void RefreshCardProgress();
  void SetArrowsAlpha(float alpha);
  void OnUpgradeClicked();
  void OnEquipClicked();
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void OnHeroLevelUp(HeroData* hero);
  void Listen(bool on);

  engine::Ref<engine::Label> _title, _levelText, _hpText, _hpBonusText, _buttonUpgradeText,
      _buttonUpgradePriceText, _buttonEquipText, _cardProgressText;
  engine::Ref<engine::Image> _heroImage;
  engine::Ref<engine::Object> _upgradeArrowLevel, _upgradeArrowHP;
  engine::Ref<UIGameButton> _buttonUpgrade, _buttonEquip, _buttonClose;
  engine::Ref<engine::Slider> _cardSlider;
  std::unique_ptr<HeroData> _heroData;
  std::function<void()> _onEquipConfirmed;
  engine::SequencePtr _levelUpTween;
  // Handed to MoveCardSlider together with the tween; -1 on a new popup and after each Init that
  // finds its hero.
  float _sliderLastValue = -1;
  engine::TweenPtr _cardSliderTween;
  // True while both event handlers are subscribed; Listen alone changes it.
  bool _listening = false;
};
