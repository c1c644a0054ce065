/*
 * Converts between calendar fields, clock instants and text through one number, the ticks since
 * the first day of year 1. New tick values go through the clamping constructor, so a result stays
 * within years 1 to 9999. The kind is a label carried along: only the round-trip text acts on it,
 * and no function shifts ticks from one zone to another.
 */
#include "foundation/utils/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
using TickDuration = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;

constexpr std::chrono::sys_days kEpoch = std::chrono::year{1} / std::chrono::January / 1;
}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, int64_t fraction, DateTimeKind kind) {
  // These tests must come before the unsigned casts below, where a month of -1 would wrap to a
  // huge value.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
    return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  if (fraction < 0 || fraction >= TicksPerSecond) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days that their month lacks: 30 February passes the day <= 31 test and stops here, as
  // does 29 February outside leap years.
  if (!ymd.ok()) return std::nullopt;
  const int64_t days = (std::chrono::sys_days{ymd} - kEpoch).count();
  const int64_t seconds = (int64_t{hour} * 60 + minute) * 60 + second;
  return DateTime(days * TicksPerDay + seconds * TicksPerSecond + fraction, kind);
}

DateTime DateTime::FromTimePoint(engine::Clock::TimePoint t) {
  // floor rounds toward the earlier tick on both sides of 1970; a plain cast would round earlier
  // instants up toward zero.
  const auto since1970 = std::chrono::floor<TickDuration>(t.time_since_epoch()).count();
  const int64_t epochTicks = (std::chrono::sys_days{} - kEpoch).count() * TicksPerDay;
  return DateTime(epochTicks + since1970, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() { return FromTimePoint(engine::Clock::Current().UtcNow()); }

DateTime DateTime::Now() {
  // FromTimePoint marks its result as UTC, so the local reading's ticks are wrapped again with the
  // right kind.
  return DateTime(FromTimePoint(engine::Clock::Current().LocalNow()).Ticks(), DateTimeKind::Local);
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  const double ticks = std::nearbyint(seconds * TicksPerSecond);
  // Past the range either way: the end of the range (the constructor clamps what fits in 64 bits).
  if (!(ticks < static_cast<double>(MaxTicks))) return DateTime(MaxTicks, _kind);
  if (!(ticks > -static_cast<double>(MaxTicks))) return DateTime(0, _kind);
  // Both terms are at most about 3.2e18 in size, so the sum fits in 64 bits and the constructor
  // can clamp it.
  return DateTime(_ticks + static_cast<int64_t>(ticks), _kind);
}

std::string DateTime::ToRoundTripString() const {
  const int64_t days = _ticks / TicksPerDay;
  int64_t rest = _ticks % TicksPerDay;
  const std::chrono::year_month_day ymd{kEpoch + std::chrono::days{days}};
  const int64_t fraction = rest % TicksPerSecond;
  rest /= TicksPerSecond;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60),
                static_cast<long long>(fraction));
  std::string out = buf;
  if (_kind == DateTimeKind::Utc) {
    out += 'Z';
  } else if (_kind == DateTimeKind::Local) {
    const long long offset = engine::Clock::Current().LocalOffset().count() / 60;  // minutes
    // The sign is written apart and the parts use the absolute value, so -210 minutes gives
    // "-03:30" without a second minus sign.
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", offset < 0 ? '-' : '+',
                  std::llabs(offset) / 60, std::llabs(offset) % 60);
    out += buf;
  }
  return out;
}
