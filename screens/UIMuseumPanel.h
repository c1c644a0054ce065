#pragma once

#include <string>

#include "engine/core/Object.h"

class PlayerMuseumManager;

// The museum of one world: a card per museum monster, made when the panel is initialised.
// Nothing in the game opens it yet.
class UIMuseumPanel final : public engine::Component {
 public:
  void Init(PlayerMuseumManager& museumManager, const std::string& worldId);
  void RegisterEvents() {}
  void UnRegisterEvents() {}

  PlayerMuseumManager* museumManager() const { return _museumManager; }

 private:
  PlayerMuseumManager* _museumManager = nullptr;
};
