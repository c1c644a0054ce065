#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/AnalyticsService.h"

namespace engine {

// Appends each event as one JSON line {"event":name,"data":{...}} to "analytics.jsonl" in a
// folder: the given one, or else the data folder of the running application read at each event.
// With no folder (tests, tools) nothing is written and the event is refused.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* FileName = "analytics.jsonl";

  JsonLinesAnalytics() = default;
  explicit JsonLinesAnalytics(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool CustomEvent(std::string_view name, const AnalyticsParameters& data) override;

  // The line written for an event, without its line feed.
  static std::string ToLine(std::string_view name, const AnalyticsParameters& data);

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
