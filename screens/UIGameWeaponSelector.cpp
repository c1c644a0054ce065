/*
 * Ties the row of weapon slots to the hero. UpdateWeapons fills the slots and selects one; a press
 * then marks the slot, reports the choice to the game events and hands the weapon to the hero.
 * Pressing the weapon that was clicked last also confirms it, so _lastWeaponClicked decides what a
 * press means. Init has to come first, because without a game state the slots are emptied.
 */
#include "screens/UIGameWeaponSelector.h"

#include "battle/Character.h"
#include "battle/GameState.h"
#include "battle/GameStateMessage.h"
#include "engine/audio/ClipLibrary.h"
#include "foundation/AudioManager.h"
#include "progression/GameEvents.h"
#include "progression/WeaponData.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameWeapon.h"

UIGameWeaponSelector::UIGameWeaponSelector(const Fields& f)
    : _selectedSprite(f.selectedSprite), _unselectedSprite(f.unselectedSprite) {
  for (UIGameWeapon* w : f.weapons) _weapons.emplace_back(w);
}

// A widget that is gone stays in the list as null, so an index still matches its slot.
const std::vector<UIGameWeapon*> UIGameWeaponSelector::weapons() const {
  std::vector<UIGameWeapon*> out;
  for (const auto& w : _weapons) out.push_back(w.get());
  return out;
}

void UIGameWeaponSelector::Init(Character& hero, GameState& gameState, GameEvents& gameEvents,
                                const std::vector<WeaponData*>& equippedWeapons) {
  _hero = engine::Ref<Character>(&hero);
  _gameState = engine::Ref<GameState>(&gameState);
  _gameEvents = &gameEvents;
  UpdateWeapons(equippedWeapons);
}

void UIGameWeaponSelector::UpdateWeapons(const std::vector<WeaponData*>& equippedWeapons) {
  // The first slot is the fallback when the hero holds none of the equipped weapons.
  size_t selected = 0;
  const Character* hero = _hero.get();
  const WeaponData* current = hero ? hero->GetCurrentWeapon() : nullptr;
  GameState* state = _gameState.get();
  for (size_t i = 0; i < _weapons.size(); ++i) {
    UIGameWeapon* widget = _weapons[i].get();
    if (!widget) continue;
    WeaponData* weapon = i < equippedWeapons.size() ? equippedWeapons[i] : nullptr;
    // Slots beyond the list are emptied: with four widgets and three weapons, the one at index 3.
    if (!weapon || !state) {
      widget->SetEmpty();
      continue;
    }
    if (current && current->Id() == weapon->Id()) selected = i;
    widget->gameObject().SetActive(true);
    widget->Init(*state, *weapon);
    if (UIGameButton* button = widget->button()) {
      button->Animate = false;
      // The slots are refilled on each update. Without this the handlers would pile up, and one
      // press would also select weapons captured earlier.
      button->ClearOnDownAction();
      engine::Ref<UIGameWeaponSelector> self(this);
      engine::Ref<UIGameWeapon> target(widget);
      button->onDown.Add([self, target, weapon] {
        UIGameWeaponSelector* selector = self.get();
        UIGameWeapon* w = target.get();
        if (selector && w) selector->OnWeaponClicked(*w, weapon);
      });
    }
  }
  if (selected >= equippedWeapons.size() || selected >= _weapons.size()) return;
  if (UIGameWeapon* widget = _weapons[selected].get()) {
    SelectWeapon(*widget, equippedWeapons[selected]);
    // Counts as a click, so the first press on the preselected weapon already confirms it.
    _lastWeaponClicked = equippedWeapons[selected];
  }
}

void UIGameWeaponSelector::UpdateWeaponUI(UIGameWeapon& widget) {
  for (const auto& ref : _weapons) {
    UIGameWeapon* w = ref.get();
    if (!w) continue;
    w->SetBackgroundSprite(_unselectedSprite);
    // The chosen slot is not shrunk first, so its background only gets the tween towards the
    // selected size.
    if (w != &widget) w->UnselectWeapon();
  }
  widget.SetBackgroundSprite(_selectedSprite);
  widget.SelectWeapon();
}

void UIGameWeaponSelector::SelectWeapon(UIGameWeapon& widget, WeaponData* weapon) {
  _selectedWeapon = engine::Ref<UIGameWeapon>(&widget);
  UpdateWeaponUI(widget);
  Character* hero = _hero.get();
  const WeaponData* current = hero ? hero->GetCurrentWeapon() : nullptr;
  // Compared before the hero takes the weapon.
  const bool isNew = weapon && (!current || current->Id() != weapon->Id());
  // Reported before the hero is given the weapon; selecting the one already held is reported too,
  // with isNew false.
  if (_gameEvents) _gameEvents->OnGameStateMessage(WeaponSelected(isNew));
  if (hero) hero->OnWeaponChanged(weapon);
}

void UIGameWeaponSelector::OnWeaponClicked(UIGameWeapon& widget, WeaponData* weapon) {
  // Read before the end of this method replaces it. With A clicked last, pressing B only selects
  // B, and pressing B again confirms it. With no earlier click there is neither sound nor
  // confirmation.
  const WeaponData* last = _lastWeaponClicked;
  if (last) {
    if (!_clickedSound) _clickedSound = engine::ClipLibrary::Get().Load(kClickSound);
    if (_clickedSound) AudioManager::Instance().PlaySound(_clickedSound, 1);
  }
  SelectWeapon(widget, weapon);
  if (last && weapon && last->Id() == weapon->Id() && _gameEvents)
    _gameEvents->OnGameStateMessage(WeaponConfirmed());
  _lastWeaponClicked = weapon;
}

// Applies the last choice to the hero again, without the sound or the confirmation of a press.
void UIGameWeaponSelector::EquipCurrentWeapon() {
  UIGameWeapon* widget = _selectedWeapon.get();
  if (_lastWeaponClicked && widget) SelectWeapon(*widget, _lastWeaponClicked);
}

void UIGameWeaponSelector::OnScreenTapWhileWeaponRotating() {
  if (UIGameWeapon* widget = _selectedWeapon.get()) widget->StartNotifyAnimation();
}
