#pragma once

#include <string>
#include <string_view>

// Icons of the rich-text labels' inline sprite sheet, and the loot ids that have one.
namespace InlineSprites {

inline constexpr int KingToken = 0;
inline constexpr int Heart = 1;
inline constexpr int Ruby = 2;
inline constexpr int Coin = 3;
inline constexpr int Video = 4;
inline constexpr int Key = 5;

// "<sprite=N>".
std::string GetInlineSprite(int id);
// The icon tag of a loot id ("lootCoin", "lootLife", "lootRuby", "lootKey"); "" for any other.
std::string GetLootInlineSprite(std::string_view lootId);

}  // namespace InlineSprites
