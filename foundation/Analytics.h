#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/AnalyticsService.h"
#include "foundation/AnalyticsEvent.h"

class AnalyticsListener;
class GameEvents;

// The analytics front on the App object: it fans every event out to its two sinks
// (EngineAnalytics, then GameAnalytics) and holds the listener that hears the game. App sets it
// up on its first frame (the battle's registration owns that step, since the listener reads the
// battle's record), which reports the boot.
class Analytics final : public engine::Component {
 public:
  using EventType = AnalyticsEventType;
  using EventAction = AnalyticsEventAction;

  // Keeps the listener (may be null) and reports the boot; returns itself.
  Analytics& Setup(AnalyticsListener* listener = nullptr);
  // (App, Boot) with no parameters.
  void OnBoot();
  void OnEvent(EventType type, EventAction action, const engine::AnalyticsParameters& parameters);
  // Hooks the listener to one battle's hub; before the set-up it warns and does nothing.
  void RegisterGameEvents(GameEvents& gameEvents);
  // Nothing when the listener is absent or gone.
  void UnregisterGameEvents(GameEvents& gameEvents);

  bool IsSetUp() const { return _setUp; }
  int BootReports() const { return _bootReports; }
  AnalyticsListener* Listener() const { return _analytics.get(); }

 private:
  engine::Ref<AnalyticsListener> _analytics;
  bool _setUp = false;
  int _bootReports = 0;
};
