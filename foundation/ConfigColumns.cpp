/*
 * The numeric readers take the cell through CSVFile's getters and then check the range, so what
 * they see is already converted, rounded or defaulted. A value outside the limits is replaced by
 * the fallback and logged, not clamped to the nearer limit.
 */
#include "foundation/ConfigColumns.h"

#include <charconv>

#include "engine/core/Log.h"

namespace column {
namespace {

// to_chars gives the shortest text that reads back as the same float, so 0.1f is logged as "0.1".
std::string NumberText(float v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// "[Weapon] Failed to read 'PushForce' of 'weapon01': -2 is out of range, 0 used".
void WarnOutOfRange(const ColumnCell& at, const char* name, const std::string& value,
                    const std::string& fallback) {
  engine::Log::Warning("[" + ToString(at.kind) + "] Failed to read '" + name + "' of '" +
                       std::string(at.id) + "': " + value + " is out of range, " + fallback +
                       " used");
}

}  // namespace

int Int::Read(const ColumnCell& at, const char* name) const {
  const int value = at.file.GetInt(at.line, name, fallback);
  // GetInt has clamped already: a cell of 3000000000 arrives as INT_MAX, passes the default limits
  // and fails a lower max.
  if (value >= min && value <= max) return value;
  WarnOutOfRange(at, name, std::to_string(value), std::to_string(fallback));
  return fallback;
}

float Float::Read(const ColumnCell& at, const char* name) const {
  const float value = at.file.GetFloat(at.line, name, fallback);
  if (value >= min && value <= max) return value;
  WarnOutOfRange(at, name, NumberText(value), NumberText(fallback));
  return fallback;
}

}  // namespace column
