#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Character;
class GameEvents;
class GameState;
class UIGameWeapon;
class WeaponData;

// The battle's bar of weapon buttons: a press selects a weapon for the turn, a press on the
// weapon pressed just before confirms the attack. It speaks to the battle only through the
// game-state messages of the battle hub.
class UIGameWeaponSelector final : public engine::Component {
 public:
  static constexpr const char* kClickSound = "buttonClicked";

  struct Fields {
    std::vector<UIGameWeapon*> weapons;  // in screen order
    std::string selectedSprite;
    std::string unselectedSprite;
  };
  UIGameWeaponSelector() = default;
  explicit UIGameWeaponSelector(const Fields& fields);

  void Init(Character& hero, GameState& gameState, GameEvents& gameEvents,
            const std::vector<WeaponData*>& equippedWeapons);
  void UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons);
  void SelectWeapon(UIGameWeapon& widget, WeaponData* weapon);
  void OnWeaponClicked(UIGameWeapon& widget, WeaponData* weapon);
  void UpdateWeaponUI(UIGameWeapon& widget);
  void EquipCurrentWeapon();
  // The player tapped the board while the shape turns: the selected weapon pulses.
  void OnScreenTapWhileWeaponRotating();
  // A new round: the next press only selects.
  void OnRoundEnded() { _lastWeaponClicked = nullptr; }

  const std::vector<UIGameWeapon*> weapons() const;
  UIGameWeapon* selectedWeapon() const { return _selectedWeapon.get(); }
  WeaponData* lastWeaponClicked() const { return _lastWeaponClicked; }

 private:
  std::vector<engine::Ref<UIGameWeapon>> _weapons;
  std::string _selectedSprite;
  std::string _unselectedSprite;
  engine::Ref<Character> _hero;
  GameEvents* _gameEvents = nullptr;
  engine::Ref<GameState> _gameState;
  engine::Ref<UIGameWeapon> _selectedWeapon;
  WeaponData* _lastWeaponClicked = nullptr;
  engine::AudioClipPtr _clickedSound;
};
