/*
 * Builds each event's JSON text by hand and appends it to a file that is opened and closed per
 * event. CustomEvent picks the folder, ToLine assembles the line, and the two helpers escape texts
 * and format values. Failures return false, and nothing is queued for a retry.
 */
#include "engine/platform/JsonLinesAnalytics.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    // Unsigned, so UTF-8 bytes from 0x80 up fail the control character test below and pass through
    // unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    AppendQuoted(out, *text);
  } else if (const auto* number = std::get_if<int32_t>(&value)) {
    out += std::to_string(*number);
  } else {
    const float f = std::get<float>(value);
    // JSON has no infinities or NaN.
    if (!std::isfinite(f)) {
      out += "null";
      return;
    }
    char buf[32];
    // Nine significant digits are enough to read back the same float: 0.1f is written as
    // 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    out += buf;
  }
}

}  // namespace

// Event "start" with level 3 becomes {"event":"start","data":{"level":3}}. Keys keep the caller's
// order, and repeated keys are all written.
std::string JsonLinesAnalytics::ToLine(std::string_view name, const AnalyticsParameters& data) {
  std::string line = "{\"event\":";
  AppendQuoted(line, name);
  line += ",\"data\":{";
  bool first = true;
  for (const auto& [key, value] : data) {
    if (!first) line += ',';
    first = false;
    AppendQuoted(line, key);
    line += ':';
    AppendValue(line, value);
  }
  line += "}}";
  return line;
}

bool JsonLinesAnalytics::CustomEvent(std::string_view name, const AnalyticsParameters& data) {
  const std::filesystem::path folder =
      folder_.empty() ? std::filesystem::path(Application::persistentDataPath()) : folder_;
  if (folder.empty()) return false;
  // Append mode keeps earlier events, and the file is created if absent; a missing folder is not,
  // and makes the open fail.
  std::ofstream file(folder / FileName, std::ios::app | std::ios::binary);
  if (!file) {
    Log::Warning("Analytics: cannot write " + (folder / FileName).string());
    return false;
  }
  file << ToLine(name, data) << '\n';
  return static_cast<bool>(file);
}

}  // namespace engine
