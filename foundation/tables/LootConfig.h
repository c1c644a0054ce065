#pragma once
// Stand-in until the tables branch lands; replaced by its type at the merge.
#include <cstdint>
#include <string>

#include "foundation/tables/LootType.h"
struct LootConfig {
  std::string Id;
  std::string Title;
  ::LootType LootType = ::LootType::currencySoft;
  int32_t MaxCapacity = 0;
  static const LootConfig Invalid;
  bool IsValid() const { return Id != Invalid.Id; }
};
