/*
 * Forwards an event to the current analytics service, using the action's name as the event name.
 */
#include "foundation/AnalyticsSinks.h"

void EngineAnalytics::OnEvent(AnalyticsEventType /*type*/, AnalyticsEventAction action,
                              const engine::AnalyticsParameters& parameters) {
  engine::AnalyticsService::Current().CustomEvent(AnalyticsEventActionName(action), parameters);
}
