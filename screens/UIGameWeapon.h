/*
 * Presents one slot of the weapon bar, with or without a weapon in it. The owner binds it with
 * Init, clears it with SetEmpty and tells it when it is selected; in between it follows the game's
 * events by itself. The visual parts are held by Ref and skipped when missing, while the weapon is
 * a raw pointer that the owner must keep valid as long as it is bound.
 */
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class GameState;
class Player;
class UIGameButton;
class WeaponData;
class WeaponPrefab;

// One weapon of the battle's weapon bar: its picture (whole or broken), its durability as a
// fill and a number, its attack value and, while broken, a repair button priced in rubies.
class UIGameWeapon final : public engine::Component {
 public:
  // The scale a selected background rests at; an unselected one rests at 1.
  static constexpr float SelectedBackgroundScaleFactor = 1.25f;
  // The scale a pulse aims for before the background settles at 1.25 again.
  static constexpr float SelectedBackgroundPulseScaleFactor = 1.45f;
  static constexpr float kSelectDuration = 0.2f;
  static constexpr float kPulseDuration = 0.75f;
  static constexpr int kPulseFlashes = 6;
  static constexpr float kHpDuration = 0.2f;
  // Tints for the backing of the attack value; the picture shows breakage by changing its sprite.
  static constexpr const char* kBrokenColor = "#F74140FF";
  static constexpr const char* kWholeColor = "#122B4AFF";
  static constexpr const char* kRubyTag = "<sprite=2>";
  static constexpr const char* kNoRubies = "You don't have enough rubies";

  // Copied into Refs by the constructor, so the slot owns none of these.
  struct Fields {
    engine::Label* atkLabel = nullptr;
    engine::Image* atkBackground = nullptr;  // optional
    engine::Image* hpSlider = nullptr;
    engine::Object* hpLayout = nullptr;
    engine::Image* weaponIcon = nullptr;
    engine::Image* backgroundIcon = nullptr;
    engine::Image* backgroundBlinkIcon = nullptr;
    engine::Label* hpText = nullptr;
    UIGameButton* repairButton = nullptr;  // with a child label "PriceText"
    engine::Object* emptyBox = nullptr;    // optional
  };
  UIGameWeapon() = default;
  explicit UIGameWeapon(const Fields& fields);

  // May be called again to show another weapon; the earlier subscriptions are dropped first.
  void Init(GameState& gameState, WeaponData& weapon);
  // No weapon: no repair, no durability, no press actions, no subscriptions.
  void SetEmpty();
  void UpdateRepairButton();
  // This and UpdateHp do nothing while no weapon is bound.
  void UpdateAtkLabel();
  void UpdateHp();
  void SelectWeapon();
  void UnselectWeapon();
  void StartNotifyAnimation();
  void SetBackgroundSprite(const std::string& sprite);

  // The event handlers. Add and Remove are given the same object and method, so a handler that is
  // renamed or replaced has to change in both places.
  void OnDamageTaken();
  void OnBroken(const std::string& weaponId);
  void OnRepaired(const std::string& weaponId, int repairedAmount, bool skipFX);
  void OnLootUpdated(const std::string& lootId, int lootAmount, int delta);
  void OnRepairButtonClicked();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Null before the first Init and after SetEmpty.
  WeaponData* weapon() const { return _weaponData; }
  // The button on this very object, which selects the weapon, as opposed to the repair button. It
  // is looked up at each call and may be null.
  UIGameButton* button() const;
  UIGameButton* repairButton() const { return _repairButton.get(); }
  engine::Label* atkLabel() const { return _atkLabel.get(); }
  engine::Image* atkBackground() const { return _atkBackground.get(); }
  engine::Image* hpSlider() const { return _hpSlider.get(); }
  engine::Object* hpLayout() const { return _hpLayout.get(); }
  engine::Image* weaponIcon() const { return _weaponIcon.get(); }
  engine::Image* backgroundIcon() const { return _backgroundIcon.get(); }
  engine::Image* backgroundBlinkIcon() const { return _backgroundBlinkIcon.get(); }
  engine::Label* hpText() const { return _hpText.get(); }
  engine::Object* emptyBox() const { return _emptyBox.get(); }

 private:
  void BackgroundTo(float scale, float duration, bool pulse);
  void Unsubscribe();
  void HearRepairs();
  void StopHearingRepairs();
  void SetPicture(bool broken);

  engine::Ref<engine::Label> _atkLabel;
  engine::Ref<engine::Image> _atkBackground;
  engine::Ref<engine::Image> _hpSlider;
  engine::Ref<engine::Object> _hpLayout;
  engine::Ref<engine::Image> _weaponIcon;
  engine::Ref<engine::Image> _backgroundIcon;
  engine::Ref<engine::Image> _backgroundBlinkIcon;
  engine::Ref<engine::Label> _hpText;
  engine::Ref<UIGameButton> _repairButton;
  engine::Ref<engine::Object> _emptyBox;

  // Not owned. Between calls, a value here also means that the weapon's damage and breaking events
  // are subscribed.
  WeaponData* _weaponData = nullptr;
  engine::Ref<GameState> _gameState;
  const WeaponPrefab* _weaponPrefab = nullptr;
  // Cleared when its tween completes, whereas the blink's pointer stays set; both are tested with
  // IsActive before use.
  engine::TweenPtr _backgroundTweener;
  engine::TweenPtr _blinkTweener;
  // The player whose repairs are being heard, kept so that unsubscribing reaches the same one;
  // null while not listening.
  engine::Ref<Player> _repairsOf;
};
