/*
 * Keeps the clock in use in one slot that starts with a system clock, and reads UTC time and zone
 * offsets from the platform. A reference from Current is good only until SetCurrent replaces the
 * clock.
 */
#include "engine/core/Clock.h"

#include <ctime>

#include "engine/core/RunState.h"

namespace engine {
namespace {
struct ClockSlot {
  std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
};
std::unique_ptr<Clock>& SharedClock() { return RunState<ClockSlot>().clock; }
}  // namespace

Clock& Clock::Current() { return *SharedClock(); }

void Clock::SetCurrent(std::unique_ptr<Clock> clock) {
  SharedClock() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

Clock::TimePoint SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::seconds SystemClock::LocalOffset() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

std::chrono::seconds SystemClock::StandardOffset() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  if (local.tm_isdst <= 0) return std::chrono::seconds(local.tm_gmtoff);
  // Daylight saving is on now: take the offset of a date of this year on which it is off,
  // whichever hemisphere the zone lies in.
  for (int month : {0, 6}) {
    std::tm probe{};
    probe.tm_year = local.tm_year;
    probe.tm_mon = month;
    probe.tm_mday = 1;
    probe.tm_hour = 12;
    // Minus one lets mktime decide whether daylight saving applies at noon on that date.
    probe.tm_isdst = -1;
    const std::time_t at = std::mktime(&probe);
    std::tm other{};
    // In New York in July the January probe gives -18000; in Sydney in January that probe is
    // skipped and July gives 36000.
    if (at != static_cast<std::time_t>(-1) && localtime_r(&at, &other) && other.tm_isdst == 0)
      return std::chrono::seconds(other.tm_gmtoff);
  }
  // Neither probe gave a standard offset, so a one-hour shift is assumed.
  return std::chrono::seconds(local.tm_gmtoff - 3600);
}

}  // namespace engine
