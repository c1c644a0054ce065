/*
 * Brings the saved counters in line with the table of caps once, at construction, and afterwards
 * only reads them, starting a counter's new day inside the query itself.
 */
#include "progression/LootLimitsManager.h"

#include <iterator>

#include "progression/LootLimitProfiles.h"

LootLimitsManager::LootLimitsManager(LootLimitProfiles& limits) : _profile(limits) {
  const DateTime today = DateTime::UtcNow().Date();
  for (const auto& [id, cap] : _limits) {
    bool saved = false;
    for (const LootLimitProfile& counter : _profile.Loots) saved = saved || counter.Id == id;
    if (!saved) _profile.Loots.push_back(LootLimitProfile{id, 0, {today}});
  }
  // Walking backwards lets erase be used in the loop: the position it returns was checked already,
  // and the next --it moves on to an unchecked counter.
  for (auto it = _profile.Loots.end(); it != _profile.Loots.begin();) {
    --it;
    if (!_limits.contains(it->Id)) it = _profile.Loots.erase(it);
  }
}

bool LootLimitsManager::IsLimitReached(std::string_view lootId) {
  const auto cap = _limits.find(lootId);
  if (cap == _limits.end()) return false;
  for (LootLimitProfile& counter : _profile.Loots) {
    if (counter.Id != lootId) continue;
    const DateTime today = DateTime::UtcNow().Date();
    // A counter begun on the 5th holds through the 5th; from 00:00 UTC on the 6th, the 5th plus
    // one day is no longer after today, so it restarts at 0.
    if (counter.TimeStart.Time.AddDays(1) <= today) {
      counter.Amount = 0;
      counter.TimeStart.Time = today;
    }
    return counter.Amount >= cap->second;
  }
  return false;
}
