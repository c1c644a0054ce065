#include "screens/CommonFXManager.h"

#include "progression/Player.h"

CommonFXManager& CommonFXManager::Setup(Player& player) {
  _player = engine::Ref<Player>(&player);
  return *this;
}
