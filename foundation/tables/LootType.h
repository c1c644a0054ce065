#pragma once
// Stand-in until the tables branch lands; replaced by its type at the merge.
#include <cstdint>
enum class LootType : int32_t { currencySoft = 0, currencyHard = 1, currentItem = 2 };
