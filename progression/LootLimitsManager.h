#pragma once

#include <map>
#include <string>
#include <string_view>

struct LootLimitProfiles;

// Daily caps per loot kind, kept as one saved counter per capped kind. Nothing adds to the
// counters yet, so they stay at 0; construction keeps them in step with the caps.
class LootLimitsManager final {
 public:
  // Adds a counter (0, today's UTC date) for each capped kind without one, then removes, last to
  // first, the counters of kinds no longer capped.
  explicit LootLimitsManager(LootLimitProfiles& limits);

  const std::map<std::string, int, std::less<>>& Limits() const { return _limits; }
  // False without a cap or a counter; else starts a new day once the counter's day is over and
  // answers whether the counter reached the cap.
  bool IsLimitReached(std::string_view lootId);

 private:
  LootLimitProfiles& _profile;
  std::map<std::string, int, std::less<>> _limits{{"lootRuby", 50}};
};
