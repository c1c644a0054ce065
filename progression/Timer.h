#pragma once

#include <memory>

#include "foundation/utils/DateTime.h"

// A real-time period: a start date and a duration, measured on the device clock (UTC or local),
// so it runs on while the game is closed. The part that made it owns it and saves its start;
// TimeManager only watches it. Owners hold it in a shared_ptr so that a walk of TimeManager can
// keep a timer alive while it reports it, even if a listener lets go of it meanwhile.
class Timer final {
 public:
  Timer(DateTime startTime, float durationSec, bool isUtc);
  // A new UTC timer, as every timer of the game is.
  static std::shared_ptr<Timer> Create(DateTime startTime, float durationSec);

  // The device's current time: in UTC for a UTC timer, else local.
  DateTime Now() const;
  // Now is at or after the end.
  bool IsFinished() const;
  // Seconds from now to the end, 0 once it has passed.
  float GetRemainingTimeSec() const;
  // The share of the duration already elapsed, 0..1 (1 for a period of no length).
  float GetRemainingTime01() const;

  DateTime StartTime() const { return _startTime; }
  DateTime EndTime() const { return _endTime; }
  float DurationSec() const { return _durationSec; }
  bool IsUtc() const { return _isUtc; }

 private:
  DateTime _startTime;
  DateTime _endTime;
  float _durationSec;
  bool _isUtc;
};
