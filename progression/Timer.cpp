#include "progression/Timer.h"

#include <algorithm>

Timer::Timer(DateTime startTime, float durationSec, bool isUtc)
    : _startTime(startTime),
      _endTime(startTime.AddSeconds(durationSec)),
      _durationSec(durationSec),
      _isUtc(isUtc) {}

std::shared_ptr<Timer> Timer::Create(DateTime startTime, float durationSec) {
  return std::make_shared<Timer>(startTime, durationSec, true);
}

DateTime Timer::Now() const { return _isUtc ? DateTime::UtcNow() : DateTime::Now(); }

bool Timer::IsFinished() const { return Now() >= _endTime; }

float Timer::GetRemainingTimeSec() const {
  return std::max(0.0f, static_cast<float>(_endTime.SecondsSince(Now())));
}

float Timer::GetRemainingTime01() const {
  // A period of no length is over as soon as it starts (and must not divide by zero).
  if (!(_durationSec > 0)) return 1;
  const double share = Now().SecondsSince(_startTime) / _durationSec;
  return static_cast<float>(std::clamp(share, 0.0, 1.0));
}
