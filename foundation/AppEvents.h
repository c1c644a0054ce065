#pragma once

#include <string>

#include "engine/core/Event.h"

class Reward;

// The application's own notifications. Raising with no listener does nothing. Besides the
// application's events, App asks the layers above it for work through these: each is heard by
// the layer that owns the work (the player saves, heroes heal, the music plays, the cloud syncs).
class AppEvents final {
 public:
  // The application is going to the background: first the state that the save must hold is
  // brought up to date (the player's time played, museum stamps, keys), then AppPausedEvent is
  // raised, then the save is asked for. A step of App's pause, so the order never depends on
  // the order in which the engine reaches the components.
  engine::Event<> AppPausingEvent;
  // The application goes to the background / came back.
  engine::Event<> AppPausedEvent;
  engine::Event<> AppResumedEvent;
  // A bought store product has been redeemed: the reward and the product's store id.
  engine::Event<Reward*, const std::string&> InAppPurchaseDoneEvent;

  // The profile must be written and flushed now (raised on pause, after AppPausedEvent).
  engine::Event<> SaveRequestedEvent;
  // The main menu is about to load: heroes heal and weapons are repaired.
  engine::Event<> MainMenuLoadingEvent;
  // The main menu's scene has been asked for: the menu music starts.
  engine::Event<> MainMenuRequestedEvent;
  // Boot asks the cloud to start its sync flow; the cloud reports the flow's end.
  engine::Event<> CloudSyncRequestedEvent;
  engine::Event<> CloudSyncFinishedEvent;

  void OnAppPaused() { AppPausedEvent.Raise(); }
  void OnAppResumed() { AppResumedEvent.Raise(); }
  void OnInAppPurchaseDone(Reward* reward, const std::string& productId) {
    InAppPurchaseDoneEvent.Raise(reward, productId);
  }
};
