#pragma once

#include "foundation/tables/HeroConfig.h"

// The player's hero over its table row. The battle's figures only pass it along so far (the
// hero's heal reaches the figure with it).
class HeroData final {
 public:
  explicit HeroData(const ::HeroConfig& heroConfig) : HeroConfig(heroConfig) {}
  HeroData(const HeroData&) = delete;
  HeroData& operator=(const HeroData&) = delete;

  const ::HeroConfig& HeroConfig;
};
