/*
 * Declares a character that owns almost nothing: the configuration is a copy, while the profile,
 * events and weapons are plain pointers to objects kept elsewhere. Those pointers are null until
 * Init, and the getters that test them answer 0, Element::None or an empty value. Profile and
 * HeroEvents don't test, so they may be called only after Init.
 */
#pragma once

#include <string>
#include <vector>

#include "battle/Character.h"
#include "foundation/tables/HeroConfig.h"

class HeroData;
class HeroEvents;
struct HeroProfile;
class WeaponEvents;

// The figure of the player's current hero: a thin view over the hero's saved record (its health
// and level are read and written there) and its equipped weapons. It stands at the centre of the
// ring and never walks on it; it wears the weapon in hand with every blow it lands.
class Hero final : public Character {
 public:
  static Hero* Create(HeroData& heroData, WeaponEvents& weaponEvents,
                      CharacterEvents& characterEvents);
  // Keeps the addresses of the record's profile and events and of the weapon hub, so these must
  // outlive the figure.
  Hero& Init(HeroData& heroData, WeaponEvents& weaponEvents, CharacterVisual& visual,
             CharacterEvents& characterEvents);

  std::string Id() const override { return _config.Id; }
  std::string Name() const override { return _config.Name; }
  float AttackMovementDuration() const override { return 0.2f; }
  float RunningSpeed() const override { return 7.0f; }
  float MissRate() const override { return _config.MissRate; }
  int HP() const override;
  void SetHP(int hp) override;
  int HPMax() const override;
  float AttackPrecision() const override;
  bool CanJump() const override { return true; }
  bool IsRangedAttack() const override;
  bool IsMeleeAttack() const override;
  int ComputeDamage() override;
  Element GetCharacterElement() const override { return Element::None; }
  Element GetWeaponElementWeak() const override;
  Element GetWeaponElementCritical() const override;
  Element GetWeaponElementMiss() const override;
  void OnAttack(int damageToWeapon) override;
  std::string GetWeaponSpriteName() const override;
  std::vector<WeaponData*> GetWeapons() const override { return _weapons; }
  std::vector<WeaponData*> GetWeaponItems() const override;
  WeaponData* GetCurrentWeapon() const override { return _currentWeapon; }
  WeaponData* GetWeapon(const std::string& weaponId) const override;
  WeaponData* GetWeaponItem(const std::string& weaponId) const override;
  void UpdateWeapons(const std::vector<WeaponData*>& weapons) override;
  void OnWeaponBroken(const std::string& weaponId) override;
  void OnWeaponChangedImpl(WeaponData* weapon) override;
  bool IsHero() const override { return true; }

  int Level() const;
  // Dereferences without a check, so it needs Init first.
  HeroProfile& Profile() const { return *_profile; }
  ::HeroEvents& HeroEvents() const { return *_heroEvents; }
  // Compares health only: a hero at 0 passes too, and before Init it is false because both sides
  // are 0.
  bool CanHeal() const { return HP() < HPMax(); }
  int GetHPMax(int level) const { return _config.GetHPMax(level); }
  // With 100 health at this level and 120 at the next, the result is 20. The next level is not
  // checked against a highest one here.
  int GetNextLevelHPBonus() const { return _config.GetHPMax(Level() + 1) - HPMax(); }

 protected:
  void OnDestroy() override;

 private:
  void ListenToBroken(WeaponData* weapon);
  void StopListeningToBroken(WeaponData* weapon);
  void AddWeaponHubHandlers();
  void RemoveWeaponHubHandlers();

  ::HeroConfig _config;
  // Not owned. HP, SetHP and Level work directly on it, so a change made elsewhere shows at once.
  HeroProfile* _profile = nullptr;
  ::HeroEvents* _heroEvents = nullptr;
  WeaponEvents* _weaponEvents = nullptr;
  std::vector<WeaponData*> _weapons;
  // Null means a bare hand. OnWeaponChangedImpl stores what it is given without looking it up in
  // _weapons.
  WeaponData* _currentWeapon = nullptr;
};
