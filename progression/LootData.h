#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/tables/LootConfig.h"
#include "foundation/tables/LootProfile.h"

// The read view of one loot kind over its row and the saved amount, both by reference, so it
// always shows the current amount. An id the loot table lacks has no row: no title, and room up
// to the largest 32-bit amount.
class LootData final {
 public:
  LootData(const LootConfig* config, LootProfile& profile) : _config(config), _profile(profile) {}

  const std::string& Id() const { return _config ? _config->Id : _profile.LootId; }
  const std::string& Title() const { return _config ? _config->Title : kNoTitle; }
  int32_t AmountMax() const {
    return _config ? _config->MaxCapacity : std::numeric_limits<int32_t>::max();
  }
  int32_t Amount() const { return _profile.Amount; }

  const LootConfig* Config() const { return _config; }
  LootProfile& Profile() const { return _profile; }

 private:
  static inline const std::string kNoTitle;
  const LootConfig* _config;
  LootProfile& _profile;
};
