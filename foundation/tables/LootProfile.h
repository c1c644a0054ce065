#pragma once

#include <cstdint>
#include <string>

// An amount of one loot: a price, a holding, a reward's loot.
struct LootProfile {
  std::string LootId;
  int32_t Amount = 0;

  static LootProfile Create(std::string lootId, int32_t amount) {
    return LootProfile{std::move(lootId), amount};
  }
  // False for the invalid loot id ("lootInvalid"), as for the loot kinds.
  bool IsValid() const;
  // The amount in groups of three digits ("1 500"; 0 gives no digits), then the loot's inline
  // sprite tag.
  std::string ToString() const;

  // Digits grouped by threes from the right with one space between groups, no leading space;
  // 0 gives the empty text and digits beyond the ninth stay in the first group ("1234 567 890").
  static std::string FormatAmount(int64_t amount);

  friend bool operator==(const LootProfile&, const LootProfile&) = default;
};
