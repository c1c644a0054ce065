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

}  // namespace engine
