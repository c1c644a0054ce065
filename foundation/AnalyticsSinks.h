#pragma once

#include "engine/platform/AnalyticsService.h"
#include "foundation/AnalyticsEvent.h"

// Sends each event as one of the platform's analytics custom events, named after its action,
// with its parameters as data; the type is not sent and the answer is ignored.
class EngineAnalytics final {
 public:
  static void OnEvent(AnalyticsEventType type, AnalyticsEventAction action,
                      const engine::AnalyticsParameters& parameters);
};

// The second sink: nothing leaves the game through it.
class GameAnalytics final {
 public:
  static void OnEvent(AnalyticsEventType /*type*/, AnalyticsEventAction /*action*/,
                      const engine::AnalyticsParameters& /*parameters*/) {}
};
