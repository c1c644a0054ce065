#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIMenu.h"

struct WeaponConfig;
class WeaponData;
class UIGameButton;
class UIWeaponsPanelBox;

// The reveal of a newly found weapon: a copy of its box pops up and shrinks away, then the
// weapon shows large with its title and range over a turning ray and particles. Closing runs the
// caller's continuation. Complete, and opened by nothing; the caller pushes it after Init.
class UIWeaponUnlockedPanel final : public UIMenu {
 public:
  static constexpr const char* kTemplate = "UI/WeaponUnlockedPanel";
  static constexpr const char* kPivotWarning = "Weapon box Y pivot isn't properly set!";
  static constexpr float kCopyScale = 1.25f;
  static constexpr float kCopyStartScale = 0.05f;
  static constexpr float kGrowDelay = 0.25f;
  static constexpr float kGrowDuration = 0.4f;
  static constexpr float kShrinkDelay = 1;
  static constexpr float kShrinkDuration = 0.5f;
  static constexpr float kShrinkScale = 0.2f;
  static constexpr float kRevealStartScale = 2;
  static constexpr float kRevealScale = 1.5f;
  static constexpr float kRevealDuration = 0.32f;
  static constexpr float kRayTurn = 3;

  struct Fields {
    UIWeaponsPanelBox* weaponBox = nullptr;
    engine::Label* titleText = nullptr;
    engine::Label* weaponRangeText = nullptr;
    UIGameButton* buttonClose = nullptr;
    engine::Object* tapToContinueLabel = nullptr;
    engine::RectTransform* rayImage = nullptr;
    engine::RectTransform* fxPivot = nullptr;
    engine::ParticleSystem* particles = nullptr;
  };
  UIWeaponUnlockedPanel() = default;
  explicit UIWeaponUnlockedPanel(const Fields& fields);

  // The copy shows the weapon in a new box of the panel's own kind.
  UIWeaponUnlockedPanel& Init(const WeaponConfig& weaponConfig, WeaponData& lockedWeaponData,
                              std::function<void()> onContinue);
  // The copy shows the given box's weapon.
  UIWeaponUnlockedPanel& Init(UIWeaponsPanelBox& weaponBox, std::function<void()> onContinue);
  UIWeaponUnlockedPanel& _Init(UIWeaponsPanelBox& copyWeaponBox, std::function<void()> onContinue);
  void ApplyWeapon(const WeaponConfig& weaponConfig, WeaponData& weaponData);
  void Reveal();
  // Nothing until the reveal has run, for the button and the back key alike.
  void OnCloseButtonClicked();

  void Awake() override;

  UIWeaponsPanelBox* weaponBox() const { return _weaponBox.get(); }
  const engine::TweenPtr& rayTweener() const { return _rayTweener; }
  bool revealed() const { return _revealed; }

 private:
  UIWeaponUnlockedPanel& MakeCopy(const WeaponConfig& weaponConfig, WeaponData& weaponData,
                                  std::function<void()> onContinue);

  engine::Ref<UIWeaponsPanelBox> _weaponBox;
  engine::Ref<engine::Label> _titleText, _weaponRangeText;
  engine::Ref<UIGameButton> _buttonClose;
  engine::Ref<engine::Object> _tapToContinueLabel;
  engine::Ref<engine::RectTransform> _rayImage, _fxPivot;
  engine::Ref<engine::ParticleSystem> _particles;
  std::function<void()> _onContinue;
  engine::TweenPtr _rayTweener;
  bool _revealed = false;
};
