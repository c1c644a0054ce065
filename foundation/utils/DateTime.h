#pragma once

#include <compare>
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
  // The device clock now (engine::Clock::Current()): in UTC, and as the device's local time.
  static DateTime UtcNow();
  static DateTime Now();

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr DateTimeKind Kind() const { return _kind; }

  // Later or earlier by the amount, rounded to the nearest tick; the kind stays. The result is
  // clamped into the range, so "the smallest date minus an hour" is the smallest date.
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
  // Midnight of the same day, same kind.
  constexpr DateTime Date() const { return DateTime(_ticks - _ticks % TicksPerDay, _kind); }
  // Seconds from earlier to this date (negative when earlier lies after it); the kinds are not
  // looked at.
  constexpr double SecondsSince(DateTime earlier) const {
    return static_cast<double>(_ticks - earlier._ticks) / TicksPerSecond;
  }

  // ISO 8601 with seven fractional digits and the kind mark: "Z" for UTC, the device's current
  // offset ("+02:00") for local, nothing when not stated.
  std::string ToRoundTripString() const;

  // Equal dates have the same ticks and kind. Ordering compares the ticks alone: a UTC date and
  // an unstated one at the same ticks are neither earlier nor later than each other.
  friend constexpr bool operator==(DateTime, DateTime) = default;
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
    return a._ticks <=> b._ticks;
  }

 private:
  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};
