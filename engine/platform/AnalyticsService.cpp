/*
 * Keeps the run's analytics service in a RunState slot that is never left null, so Current()
 * dereferences it unchecked.
 */
#include "engine/platform/AnalyticsService.h"

#include "engine/core/RunState.h"
#include "engine/platform/JsonLinesAnalytics.h"

namespace engine {
namespace {
struct AnalyticsSlot {
  std::unique_ptr<AnalyticsService> analytics = std::make_unique<JsonLinesAnalytics>();
};
std::unique_ptr<AnalyticsService>& SharedAnalytics() { return RunState<AnalyticsSlot>().analytics; }
}  // namespace

AnalyticsService& AnalyticsService::Current() { return *SharedAnalytics(); }

void AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> analytics) {
  // The assignment destroys the previous service, ending references taken from Current() earlier.
  SharedAnalytics() = analytics ? std::move(analytics) : std::make_unique<JsonLinesAnalytics>();
}

}  // namespace engine
