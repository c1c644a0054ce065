#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

// Which clock a date reads: UTC, the device's local time, or not stated.
enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time in 100 ns ticks from 0001-01-01T00:00:00 to the end of 9999, with its
// kind. The saved profile stores dates as round-trip texts and uses the smallest date for "no
// period running", so the range is wider than a system clock time point's.
class DateTime final {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
  // 9999-12-31T23:59:59.9999999
  static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

  // The smallest date, kind not stated.
  constexpr DateTime() = default;
  // ticks is clamped into the range.
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : _ticks(ticks < 0          ? 0
               : ticks > MaxTicks ? MaxTicks
                                  : ticks),
        _kind(kind) {}

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

  // A calendar date and wall time; none when a field is out of its range (month 13, 30 February,
  // hour 24 ...). fraction is in ticks below the second.
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour, int minute,
                                           int second, int64_t fraction = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);
  // A device clock instant as a UTC date (clamped into the range).
  static DateTime FromTimePoint(engine::Clock::TimePoint t);

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr DateTimeKind Kind() const { return _kind; }

  // ISO 8601 with seven fractional digits and the kind mark: "Z" for UTC, the device's current
  // offset ("+02:00") for local, nothing when not stated.
  std::string ToRoundTripString() const;

  friend constexpr bool operator==(DateTime, DateTime) = default;

 private:
  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};
