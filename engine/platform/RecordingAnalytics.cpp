/*
 * Appends a copy of each event in call order, repeats included, so the names come back in the
 * order sent.
 */
#include "engine/platform/RecordingAnalytics.h"

namespace engine {

bool RecordingAnalytics::CustomEvent(std::string_view name, const AnalyticsParameters& data) {
  events_.push_back({std::string(name), data});
  return true;
}

std::vector<std::string> RecordingAnalytics::names() const {
  std::vector<std::string> out;
  out.reserve(events_.size());
  for (const Event& e : events_) out.push_back(e.name);
  return out;
}

}  // namespace engine
