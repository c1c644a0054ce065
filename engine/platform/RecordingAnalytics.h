#pragma once

#include <string>
#include <vector>

#include "engine/platform/AnalyticsService.h"

namespace engine {

// Keeps every event it is given, for tests; sends nothing.
class RecordingAnalytics final : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters data;
  };

  bool CustomEvent(std::string_view name, const AnalyticsParameters& data) override;

  const std::vector<Event>& events() const { return events_; }
  std::vector<std::string> names() const;
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace engine
