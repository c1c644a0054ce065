/*
 * Turns a configuration kind into its name for log messages, using the enumeration's number as the
 * index.
 */
#include "foundation/ConfigType.h"

std::string ToString(ConfigType type) {
  // Must stay in the enumeration's order, with one entry per value.
  static const char* const kNames[] = {"Version", "Monster", "Hero",   "Weapon", "World",
                                       "Reward",  "Loot",    "Level",  "App",    "Mission",
                                       "Chest",   "Museum",  "invalid"};
  const auto index = static_cast<int32_t>(type);
  if (index < 0 || index > static_cast<int32_t>(ConfigType::invalid)) return std::to_string(index);
  return kNames[index];
}
