/*
 * Builds sprite tags from numbers; a loot id is first matched exactly, case included, against a
 * small fixed table, so "lootCoin" leads to sprite 3.
 */
#include "foundation/utils/InlineSprites.h"

#include <array>
#include <utility>

namespace InlineSprites {

std::string GetInlineSprite(int id) { return "<sprite=" + std::to_string(id) + ">"; }

std::string GetLootInlineSprite(std::string_view lootId) {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kInlineSprites = {{
      {"lootCoin", Coin},
      {"lootLife", Heart},
      {"lootRuby", Ruby},
      {"lootKey", Key},
  }};
  for (const auto& [id, index] : kInlineSprites)
    if (id == lootId) return GetInlineSprite(index);
  return {};
}

}  // namespace InlineSprites
