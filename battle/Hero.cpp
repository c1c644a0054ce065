/*
 * Puts a hero's saved record and its equipped weapons behind the Character interface. Create
 * builds the visual, adds the component to the visual's object and runs Init, which fills the
 * fields and subscribes to the weapon in hand, the weapon hub and the hero's own events. From then
 * on the combat queries are answered from _currentWeapon, with neutral values when the hand is
 * empty. Whenever the weapon in hand changes, its BrokenEvent subscription has to move with it,
 * and OnDestroy gives up the subscriptions again.
 */
#include "battle/Hero.h"

#include "battle/CharacterVisual.h"
#include "foundation/App.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/HeroProfiles.h"
#include "progression/Player.h"
#include "progression/PlayerItemInventory.h"
#include "progression/WeaponData.h"
#include "progression/WeaponEvents.h"

// Returns null when no visual can be made for the hero's id; nothing has been subscribed by then.
Hero* Hero::Create(HeroData& heroData, WeaponEvents& weaponEvents,
                   CharacterEvents& characterEvents) {
  CharacterVisual* visual = CharacterVisual::Create(heroData.Id(), Element::None);
  if (!visual) return nullptr;
  auto* hero = visual->gameObject().AddComponent<Hero>();
  return &hero->Init(heroData, weaponEvents, *visual, characterEvents);
}

Hero& Hero::Init(HeroData& heroData, WeaponEvents& weaponEvents, CharacterVisual& visual,
                 CharacterEvents& characterEvents) {
  _config = heroData.HeroConfig;
  _profile = &heroData.Profile;
  _weapons = heroData.Weapons;
  _heroEvents = &heroData.Events;
  _weaponEvents = &weaponEvents;
  // With no equipped weapon the hero attacks bare.
  _currentWeapon = _weapons.empty() ? nullptr : _weapons.front();
  // The fields above are set first: AddWeaponHubHandlers does nothing while _weaponEvents is null.
  AddWeaponHubHandlers();
  _heroEvents->HeroHealedEvent.Add(static_cast<Character*>(this), &Character::OnHeroHealed);
  ListenToBroken(_currentWeapon);
  Character::Init(visual, characterEvents);
  return *this;
}

int Hero::HP() const { return _profile ? _profile->HP : 0; }

// Writes straight into the saved profile without clamping to 0 or HPMax; before Init the value is
// dropped.
void Hero::SetHP(int hp) {
  if (_profile) _profile->HP = hp;
}

int Hero::HPMax() const { return _profile ? _config.GetHPMax(_profile->Level) : 0; }

int Hero::Level() const { return _profile ? _profile->Level : 0; }

float Hero::AttackPrecision() const {
  return _currentWeapon ? _currentWeapon->AttackPrecision() : 0.0f;
}

// An empty hand is neither ranged nor melee, so one answer can't be taken as the opposite of the
// other.
bool Hero::IsRangedAttack() const { return _currentWeapon && _currentWeapon->IsRangedAttack(); }

bool Hero::IsMeleeAttack() const { return _currentWeapon && _currentWeapon->IsMeleeAttack(); }

int Hero::ComputeDamage() { return _currentWeapon ? _currentWeapon->GetDamage() : 0; }

Element Hero::GetWeaponElementWeak() const {
  return _currentWeapon ? _currentWeapon->Config.ElementWeak : Element::None;
}

Element Hero::GetWeaponElementCritical() const {
  return _currentWeapon ? _currentWeapon->Config.ElementCritical : Element::None;
}

Element Hero::GetWeaponElementMiss() const {
  return _currentWeapon ? _currentWeapon->Config.ElementMiss : Element::None;
}

void Hero::OnAttack(int damageToWeapon) {
  if (_currentWeapon) _currentWeapon->TakeDamage(damageToWeapon);
}

std::string Hero::GetWeaponSpriteName() const {
  return _currentWeapon ? _currentWeapon->GetSpriteName() : "";
}

// Asks the player's inventory at each call, while _weapons stays as Init or UpdateWeapons left it,
// so the two lists can differ.
std::vector<WeaponData*> Hero::GetWeaponItems() const {
  if (!App::IsCreated()) return {};
  ::Player* player = App::Instance().Player();
  return player ? player->ItemInventory().GetEquippedWeapons() : std::vector<WeaponData*>{};
}

WeaponData* Hero::GetWeapon(const std::string& weaponId) const {
  for (WeaponData* w : _weapons)
    if (w && w->Id() == weaponId) return w;
  return nullptr;
}

WeaponData* Hero::GetWeaponItem(const std::string& weaponId) const {
  for (WeaponData* w : GetWeaponItems())
    if (w && w->Id() == weaponId) return w;
  return nullptr;
}

// Matches by id: if the new list still has the id in hand, the pointer and its subscription stay
// untouched. Otherwise the first entry takes over, so holding A and receiving B and C ends with B
// in hand, and an empty list leaves the hero bare.
void Hero::UpdateWeapons(const std::vector<WeaponData*>& weapons) {
  _weapons = weapons;
  for (WeaponData* w : _weapons)
    if (w && _currentWeapon && w->Id() == _currentWeapon->Id()) return;
  StopListeningToBroken(_currentWeapon);
  _currentWeapon = _weapons.empty() ? nullptr : _weapons.front();
  ListenToBroken(_currentWeapon);
}

void Hero::OnWeaponBroken(const std::string& weaponId) {
  Character::OnWeaponBroken(weaponId);
  if (_weaponEvents) _weaponEvents->OnBroken(weaponId);
}

void Hero::OnWeaponChangedImpl(WeaponData* weapon) {
  if (_currentWeapon) {
    // Done while the pointer still names the old weapon, which can't be reached through it after
    // the assignment below.
    StopListeningToBroken(_currentWeapon);
    RemoveWeaponHubHandlers();
  }
  _currentWeapon = weapon;
  ListenToBroken(_currentWeapon);
  AddWeaponHubHandlers();
}

void Hero::ListenToBroken(WeaponData* weapon) {
  // The method is virtual, so the event ends up in Hero::OnWeaponBroken. StopListeningToBroken
  // passes the same pointer and method to name the same subscription.
  if (weapon) weapon->BrokenEvent.Add(static_cast<Character*>(this), &Character::OnWeaponBroken);
}

void Hero::StopListeningToBroken(WeaponData* weapon) {
  if (weapon) weapon->BrokenEvent.Remove(static_cast<Character*>(this), &Character::OnWeaponBroken);
}

void Hero::AddWeaponHubHandlers() {
  if (!_weaponEvents) return;
  _weaponEvents->RepairedEvent.Add(static_cast<Character*>(this), &Character::OnWeaponRepaired);
  _weaponEvents->LevelUpEvent.Add(static_cast<Character*>(this), &Character::OnLevelUp);
}

void Hero::RemoveWeaponHubHandlers() {
  if (!_weaponEvents) return;
  _weaponEvents->RepairedEvent.Remove(static_cast<Character*>(this), &Character::OnWeaponRepaired);
  _weaponEvents->LevelUpEvent.Remove(static_cast<Character*>(this), &Character::OnLevelUp);
}

// The weapon, the hub and the hero's events are only pointed to, so without these removals they
// would go on calling a destroyed component.
void Hero::OnDestroy() {
  StopListeningToBroken(_currentWeapon);
  RemoveWeaponHubHandlers();
  if (_heroEvents)
    _heroEvents->HeroHealedEvent.Remove(static_cast<Character*>(this), &Character::OnHeroHealed);
  Character::OnDestroy();
}
