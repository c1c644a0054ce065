/*
 * Works out a weapon's damage, wear and card progress from its table row and saved record. Nothing
 * computed is stored, so a change to the record shows in the next call. Damage grows with the
 * level first and is halved for a broken weapon last, while TakeDamage is the path that lowers the
 * durability and tells the listeners.
 */
#include "progression/WeaponData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace {

// The factor of a broken weapon's damage.
float BrokenFactor(int hp, bool ignoreBroken) { return hp < 1 && !ignoreBroken ? 0.5f : 1.0f; }

// Clamps while the value is still 64 bits wide, since narrowing first would already have lost the
// true size.
int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

WeaponData::WeaponData(const WeaponConfig& config)
    : _ownProfile(
          std::make_unique<WeaponProfile>(WeaponProfile{config.Id, 1, config.HpMaxBase, 0, false})),
      Config(config),
      Profile(*_ownProfile) {}

WeaponData::WeaponData(const WeaponConfig& config, WeaponProfile& profile)
    : Config(config), Profile(profile) {}

float WeaponData::HP01() const {
  const int max = HPMax();
  return max > 0 ? static_cast<float>(HP()) / static_cast<float>(max) : 0.0f;
}

int WeaponData::CardCollectedCount() const {
  return WeaponConfig::GetCurrentCardsCount(Level(), Profile.CardCollectedCount);
}

float WeaponData::NextLevelObjective01() const {
  // Float division keeps the fraction: 2 cards of 4 give 0.5, and 6 of 4 are held at 1.
  return engine::Mathf::Clamp01(static_cast<float>(CardCollectedCount()) /
                                static_cast<float>(CardAmountNeededBase()));
}

std::string WeaponData::NextLevelProgressString() const {
  return std::to_string(CardCollectedCount()) + "/" + std::to_string(CardAmountNeededBase());
}

int WeaponData::GetMinDamage(int level, bool ignoreBroken) const {
  const int64_t l = std::max(level, 1);
  // With DamageMin 10 and a ratio of 2, level 3 gives 10 + 2 * 2 = 14, or 7 when broken.
  const int base =
      Saturate(Config.DamageMin + static_cast<int64_t>(Config.DamageLevelRatio) * (l - 1));
  return engine::Mathf::RoundToInt(static_cast<float>(base) * BrokenFactor(HP(), ignoreBroken));
}

int WeaponData::GetDamage() const {
  const int64_t r = static_cast<int64_t>(Config.DamageLevelRatio) * (std::max(Level(), 1) - 1);
  const int low = Saturate(Config.DamageMin + r);
  // Range excludes its upper bound.
  const int high = Saturate(Config.DamageMax + r + 1);
  // For a range of 10 to 12 at level 1 this is Range(10, 13). The halving follows the roll, so a
  // broken weapon's 11 becomes 5.5 and then 6.
  const int roll = engine::Random::Range(low, high);
  return engine::Mathf::RoundToInt(static_cast<float>(roll) * BrokenFactor(HP(), false));
}

void WeaponData::TakeDamage(int damage) {
  if (HP() <= 0) return;
  // Stored before the events, so listeners read the new durability: 3 less 5 is kept as 0.
  SetHP(static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(HP()) - damage)));
  DamageTakenEvent.Raise();
  // HP is read again here, so a DamageTakenEvent listener that restores durability keeps this
  // event from being raised.
  if (HP() == 0) BrokenEvent.Raise(Id());
}
