/*
 * Passes events to both sinks and connects the listener to a battle's hub. Setup comes before
 * RegisterGameEvents, which otherwise only warns.
 */
#include "foundation/Analytics.h"

#include "engine/core/Log.h"
#include "foundation/AnalyticsListener.h"
#include "foundation/AnalyticsSinks.h"

Analytics& Analytics::Setup(AnalyticsListener* listener) {
  _analytics = listener;
  _setUp = true;
  // Comes after the listener and the flag are stored; every Setup call raises the boot count and
  // sends another Boot event.
  OnBoot();
  return *this;
}

void Analytics::OnBoot() {
  ++_bootReports;
  OnEvent(EventType::App, EventAction::Boot, {});
}

void Analytics::OnEvent(EventType type, EventAction action,
                        const engine::AnalyticsParameters& parameters) {
  EngineAnalytics::OnEvent(type, action, parameters);
  GameAnalytics::OnEvent(type, action, parameters);
}

void Analytics::RegisterGameEvents(GameEvents& gameEvents) {
  AnalyticsListener* listener = _analytics.get();
  // A Setup without a listener, or a listener since destroyed, also ends here.
  if (!_setUp || !listener) {
    engine::Log::Warning("Analytics.RegisterGameEvents() before Setup: the battle goes unreported");
    return;
  }
  listener->RegisterGameEvents(gameEvents);
}

void Analytics::UnregisterGameEvents(GameEvents& gameEvents) {
  if (AnalyticsListener* listener = _analytics.get()) listener->UnregisterGameEvents(gameEvents);
}
