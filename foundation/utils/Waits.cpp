/*
 * Holds the end conditions of two routine waits and a stopwatch value. Awaiting a wait gives
 * engine::WaitWhile a lambda with its own copy, so the condition doesn't depend on the awaited
 * object still existing. The clock is first read at construction, not at the await.
 */
#include "foundation/utils/Waits.h"

#include "engine/core/Time.h"

WaitForSecondsDynamic::WaitForSecondsDynamic(float waitingTime, std::function<float()> getTimeScale)
    : _getTimeScale(std::move(getTimeScale)),
      _startedWaitingAt(engine::Time::realtimeSinceStartup()),
      _waitingTime(waitingTime) {}

bool WaitForSecondsDynamic::keepWaiting() const {
  const float scale = _getTimeScale ? _getTimeScale() : 1.0f;
  // The whole wait is rescaled: 2 seconds at scale 2 end 1 second after the start, and dropping to
  // 0.5 meanwhile moves the end to 4.
  return engine::Time::realtimeSinceStartup() < _startedWaitingAt + _waitingTime / scale;
}

engine::detail::WaitAwaiter WaitForSecondsDynamic::operator co_await() const {
  return engine::WaitWhile([self = *this] { return self.keepWaiting(); });
}

WaitForSecondsSkippable::WaitForSecondsSkippable(float waitingTime, std::function<bool()> skip)
    : _skip(std::move(skip)), _waitUntil(engine::Time::time() + waitingTime) {}

bool WaitForSecondsSkippable::keepWaiting() const {
  if (_skip && _skip()) return false;
  return engine::Time::time() < _waitUntil;
}

engine::detail::WaitAwaiter WaitForSecondsSkippable::operator co_await() const {
  return engine::WaitWhile([self = *this] { return self.keepWaiting(); });
}

TimeSince::TimeSince(float x) : time(engine::Time::time() - x) {}

TimeSince::operator float() const { return engine::Time::time() - time; }
