#pragma once

#include <string>

#include "engine/core/Event.h"

class Reward;

// The application's own notifications. Raising with no listener does nothing.
class AppEvents final {
 public:
  // The application goes to the background / came back.
  engine::Event<> AppPausedEvent;
  engine::Event<> AppResumedEvent;
  // A bought store product has been redeemed: the reward and the product's store id.
  engine::Event<Reward*, const std::string&> InAppPurchaseDoneEvent;

  void OnAppPaused() { AppPausedEvent.Raise(); }
  void OnAppResumed() { AppResumedEvent.Raise(); }
  void OnInAppPurchaseDone(Reward* reward, const std::string& productId) {
    InAppPurchaseDoneEvent.Raise(reward, productId);
  }
};
