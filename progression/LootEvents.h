#pragma once

#include "engine/core/Event.h"
#include "foundation/tables/LootProfile.h"
#include "progression/CurrencyReason.h"

// The loot manager's notification: an amount changed. The record already holds the new amount;
// the change is positive when added, negative when spent.
class LootEvents final {
 public:
  engine::Event<const LootProfile&, int, CurrencyReason> LootUpdatedEvent;

  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason) {
    LootUpdatedEvent.Raise(loot, delta, reason);
  }
};
