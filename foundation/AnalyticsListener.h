#pragma once

#include "engine/core/Object.h"

class GameEvents;

// The part of the analytics front that hears the game: the player's loot and level changes for
// the whole run, and one battle's hub between its start and its controller's end. The layer that
// knows those hubs adds it to the front's object at set-up.
class AnalyticsListener : public engine::Component {
 public:
  virtual void RegisterGameEvents(GameEvents& gameEvents) = 0;
  virtual void UnregisterGameEvents(GameEvents& gameEvents) = 0;
};
