#pragma once

#include <functional>
#include <string>

// One hero's fixed stats. Rows compare equal, and hash, by Id.
struct HeroConfig {
  std::string Id;
  std::string Name;
  int HpMaxBase = 0;              // maximum health at level 1
  int HpLevelUpPriceVariant = 0;  // base of the level-up price in coins
  float MissRate = 0;             // chance to dodge an attack

  // Maximum health at level (levels below 1 read as 1): each level multiplies the previous
  // maximum by 1.1 (by 1.5 on multiples of 10) and adds the level, in single precision, rounded
  // to a multiple of 10 with halves away from zero. Saturates at the int range.
  int GetHPMax(int level) const;
  // Coins to go from level to level + 1 (levels below 1 read as 1); saturates at the int range.
  int GetLevelUpPriceAmount(int level) const;
  // Cards needed to leave level.
  static int GetCardAmountNeeded(int level) { return level + 1; }
  // Cards collected toward the next level, never below 0.
  static int GetCurrentCardsCount(int currentLevel, int cardCountTotal);
  std::string ToString() const;

  friend bool operator==(const HeroConfig& a, const HeroConfig& b) { return a.Id == b.Id; }
};

template <>
struct std::hash<HeroConfig> {
  size_t operator()(const HeroConfig& row) const { return std::hash<std::string>{}(row.Id); }
};
