/*
 * Checks a loot amount's id and writes the amount as grouped digits followed by a sprite tag.
 */
#include "foundation/tables/LootProfile.h"

#include "foundation/tables/LootConfig.h"
#include "foundation/utils/InlineSprites.h"

bool LootProfile::IsValid() const { return LootId != LootConfig::Invalid.Id; }

std::string LootProfile::ToString() const {
  return FormatAmount(Amount) + InlineSprites::GetLootInlineSprite(LootId);
}

std::string LootProfile::FormatAmount(int64_t amount) {
  if (amount == 0) return "";
  const bool negative = amount < 0;
  // The sign comes off before the digits are counted, so it takes no place in a group: -1500
  // becomes "1500", then "1 500", then "-1 500".
  std::string digits = std::to_string(negative ? -amount : amount);
  // Three groups at most: the pattern has two separators.
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    const size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0 && left <= 6) out += ' ';
  }
  return negative ? "-" + out : out;
}
