#pragma once

#include "engine/core/Event.h"

class Timer;

// What TimeManager reports. Every finished timer goes to every listener, which recognises its
// own by identity.
class TimeEvents final {
 public:
  // A registered timer was found finished (once; it is unregistered at that moment).
  engine::Event<Timer&> TimerFinishedEvent;
  // Every registered timer, at every check.
  engine::Event<Timer&> TimerTickedEvent;

  void OnTimerFinished(Timer& timer) { TimerFinishedEvent.Raise(timer); }
  void OnTimerTicked(Timer& timer) { TimerTickedEvent.Raise(timer); }
};
