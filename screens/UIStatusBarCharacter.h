#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

class Character;
class CharacterEvents;
class WeaponData;

// The hit-point bar of one battle figure: the hero's in the HUD and the home panel's hero box,
// and the small bar over each monster (template "BarMonsterCanvas"). It refreshes itself when
// its figure is hit or healed.
class UIStatusBarCharacter final : public engine::Component {
 public:
  static constexpr float kSliderDuration = 0.2f;
  static constexpr float kPunch = 0.5f;
  static constexpr float kPunchDuration = 0.2f;
  // At this many hit points or fewer the hero's number turns to the warning look.
  static constexpr int kLowHP = 5;

  struct Fields {
    engine::Label* characterNameText = nullptr;
    engine::Slider* hpSlider = nullptr;
    engine::Label* hpText = nullptr;
    engine::Object* lifeIcon = nullptr;          // optional
    engine::Image* elementImage = nullptr;       // optional
    engine::Label* levelText = nullptr;          // optional
    engine::Label* remainingTurnText = nullptr;  // its parent carries the badge
  };
  UIStatusBarCharacter() = default;
  explicit UIStatusBarCharacter(const Fields& fields);

  // Binds the bar to the figure and its hub (the previous hub's subscriptions go).
  void Init(Character& character, CharacterEvents& characterEvents, bool showMaxHP, bool showName);
  void UpdateHP(bool animate);
  // The badge shows only while turns are left.
  void SetRemainingTurnText(int turnCount);
  void UnregisterEvents();

  void OnDamaged(Character* attacker, Character* defender, WeaponData* weapon, int damage);
  void OnHealed(Character* character, int healAmount);

  Character* character() const { return _character.get(); }
  engine::Slider* hpSlider() const { return _hpSlider.get(); }
  engine::Label* hpText() const { return _hpText.get(); }
  engine::Label* remainingTurnText() const { return _remainingTurnText.get(); }
  bool isAnimating() const { return _isAnimating; }

 private:
  engine::Ref<engine::Label> _characterNameText;
  engine::Ref<engine::Slider> _hpSlider;
  engine::Ref<engine::Label> _hpText;
  engine::Ref<engine::Object> _lifeIcon;
  engine::Ref<engine::Image> _elementImage;
  engine::Ref<engine::Label> _levelText;
  engine::Ref<engine::Label> _remainingTurnText;
  // Only dereferenced while rebinding; a hub that died first skips this component's handlers
  // once the component is gone, so the destructor leaves it alone.
  CharacterEvents* _characterEvents = nullptr;
  engine::Ref<Character> _character;
  bool _showMaxHP = false;
  bool _isAnimating = false;
};
