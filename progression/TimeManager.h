#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/MonoSingleton.h"
#include "progression/TimeEvents.h"

class Timer;

// Checks the registered real-time timers: once when it starts, then at the end of every frame,
// and reports the finished ones on Events. App keeps it as its child. While the application is
// paused no frame runs, so the first check after resuming catches up from the clock.
class TimeManager final : public MonoSingleton<TimeManager> {
 public:
  // Creates Events and starts the clock routine (its first check runs at once).
  void Init() override;

  // Adds the timer at the end; a timer already registered is not added again (with a warning).
  void Register(const std::shared_ptr<Timer>& timer);
  // Removes the timer; nothing when it is not registered.
  void Unregister(const Timer& timer);
  bool IsRegistered(const Timer& timer) const;
  size_t Count() const { return _timers.size(); }

  TimeEvents& Events() { return *_events; }

  // One check of every timer, from the last registered to the first: its tick, then, when it
  // has finished, its finished report and its removal.
  void CheckTimers();

 private:
  engine::Routine ClockRoutine();

  std::unique_ptr<TimeEvents> _events = std::make_unique<TimeEvents>();
  // Watched, not owned: a timer its owner let go of drops out at the next check. The address
  // is the identity; it counts only while the timer lives (a new timer may reuse it).
  struct Entry {
    std::weak_ptr<Timer> timer;
    const Timer* address;
  };
  std::vector<Entry> _timers;
};
