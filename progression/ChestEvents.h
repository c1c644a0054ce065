#pragma once

#include <string>

#include "engine/core/Event.h"

// The chest manager's notification: an opening of the chest with that id was counted.
class ChestEvents final {
 public:
  engine::Event<const std::string&> ChestRedeemedEvent;

  void OnChestRedeemed(const std::string& chestId) { ChestRedeemedEvent.Raise(chestId); }
};
