#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Player;

// Effects and sounds shared by menus and battle, on the App object. Setup subscribes them to the
// player's weapon, hero and loot notifications once those managers exist; for the start-up it
// keeps the player.
class CommonFXManager final : public engine::Component {
 public:
  CommonFXManager& Setup(Player& player);
  Player* player() const { return _player.get(); }

 private:
  engine::Ref<Player> _player;
};
