#pragma once

#include <functional>

#include "engine/core/Routine.h"

// Waits for routines: `co_await WaitForSecondsDynamic(2, scale);`. Each is checked once per
// frame from the frame after it starts.

// Real seconds divided by a time scale that is read again every frame.
class WaitForSecondsDynamic final {
 public:
  WaitForSecondsDynamic(float waitingTime, std::function<float()> getTimeScale);
  bool keepWaiting() const;
  engine::detail::WaitAwaiter operator co_await() const;

 private:
  std::function<float()> _getTimeScale;
  float _startedWaitingAt;
  float _waitingTime;
};

// Game seconds, or until skip returns true (asked first).
class WaitForSecondsSkippable final {
 public:
  WaitForSecondsSkippable(float waitingTime, std::function<bool()> skip);
  bool keepWaiting() const;
  engine::detail::WaitAwaiter operator co_await() const;

 private:
  std::function<bool()> _skip;
  float _waitUntil;
};

// A span of game time: made from x it stores now - x; read as a float it gives now minus that,
// so one made from 0 counts the seconds since it was made.
struct TimeSince {
  float time = 0;
  TimeSince(float x);      // NOLINT: made from a float like the value it stands for
  operator float() const;  // NOLINT
};
