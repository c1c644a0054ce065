#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One value of an analytics event's data: text, 32-bit integer or 32-bit float.
using AnalyticsValue = std::variant<std::string, int32_t, float>;
// An event's data, keys in the order the caller gave them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The platform's analytics service: custom events by name with a data dictionary. The process
// has one current service per engine run: JsonLinesAnalytics (one JSON line per event in the
// data folder's "analytics.jsonl") until a test installs a RecordingAnalytics.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // True when the service took the event.
  virtual bool CustomEvent(std::string_view name, const AnalyticsParameters& data) = 0;

  static AnalyticsService& Current();
  // Null restores the JSON-lines service.
  static void SetCurrent(std::unique_ptr<AnalyticsService> analytics);
};

}  // namespace engine
