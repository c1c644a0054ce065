#pragma once

#include <cstdint>
#include <string>

// Kinds of configuration data; the numbers order the sheet downloads.
enum class ConfigType : int32_t {
  Version = 0,
  Monster = 1,
  Hero = 2,
  Weapon = 3,
  World = 4,
  Reward = 5,
  Loot = 6,
  Level = 7,
  App = 8,
  Mission = 9,
  Chest = 10,
  Museum = 11,
  invalid = 12,
};

// The kind's name as written above ("Level", "invalid"); out-of-range values give their number.
std::string ToString(ConfigType type);
