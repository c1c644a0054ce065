/*
 * Joins a hero's configuration with a profile and events that are either its own or supplied by
 * the caller, and derives the card progress towards the next level from the running card total.
 */
#include "progression/HeroData.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"

// Profile and Events are initialised from the owned objects, so those members must be declared
// earlier in the class.
HeroData::HeroData(const ::HeroConfig& heroConfig)
    : _ownProfile(std::make_unique<HeroProfile>(
          HeroProfile{heroConfig.Id, 1, heroConfig.HpMaxBase, 0, false})),
      _ownEvents(std::make_unique<HeroEvents>()),
      HeroConfig(heroConfig),
      Profile(*_ownProfile),
      Events(*_ownEvents) {}

HeroData::HeroData(const ::HeroConfig& heroConfig, HeroProfile& profile,
                   std::vector<WeaponData*> weapons, HeroEvents& events)
    : HeroConfig(heroConfig), Profile(profile), Weapons(std::move(weapons)), Events(events) {}

int HeroData::CardCollectedCount() const {
  // Reaching level L used 2 + 3 + ... + L = L (L + 1) / 2 - 1 cards.
  const int64_t l = Level();
  // At level 3, 3 * 4 / 2 - 1 = 5 cards are used, so 7 collected leave 2; level 1 has used 0.
  const int64_t used = l * (l + 1) / 2 - 1;
  return static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(Profile.CardCollectedCount) - used, 0, INT32_MAX));
}

float HeroData::NextLevelObjective01() const {
  const int needed = CardAmountNeededBase();
  // Without a card requirement progress counts as full, which also avoids dividing by 0.
  if (needed <= 0) return 1.0f;
  return engine::Mathf::Clamp01(static_cast<float>(CardCollectedCount()) /
                                static_cast<float>(needed));
}

std::string HeroData::NextLevelProgressString() const {
  return std::to_string(CardCollectedCount()) + "/" + std::to_string(CardAmountNeededBase());
}
