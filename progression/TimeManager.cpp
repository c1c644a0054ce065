#include "progression/TimeManager.h"

#include "engine/core/Log.h"
#include "progression/Timer.h"

void TimeManager::Init() { StartCoroutine(ClockRoutine()); }

engine::Routine TimeManager::ClockRoutine() {
  for (;;) {
    CheckTimers();
    co_await engine::WaitForEndOfFrame();
  }
}

void TimeManager::Register(const std::shared_ptr<Timer>& timer) {
  if (!timer) return;
  if (IsRegistered(*timer)) {
    engine::Log::Warning("Trying to register the same timer multiple time...");
    return;
  }
  _timers.push_back({timer, timer.get()});
}

void TimeManager::Unregister(const Timer& timer) {
  std::erase_if(_timers, [&](const Entry& e) { return e.address == &timer && !e.timer.expired(); });
}

bool TimeManager::IsRegistered(const Timer& timer) const {
  for (const Entry& e : _timers)
    if (e.address == &timer && !e.timer.expired()) return true;
  return false;
}

void TimeManager::CheckTimers() {
  std::erase_if(_timers, [](const Entry& e) { return e.timer.expired(); });
  // The walk goes over a snapshot, so a listener may register timers (they are first checked
  // in the next walk) or unregister any timer: one unregistered before its turn is skipped.
  // The snapshot also keeps every timer alive until the walk is done with it.
  std::vector<std::shared_ptr<Timer>> snapshot;
  snapshot.reserve(_timers.size());
  for (const Entry& e : _timers) snapshot.push_back(e.timer.lock());
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    Timer& timer = **it;
    if (!IsRegistered(timer)) continue;
    _events->OnTimerTicked(timer);
    if (!IsRegistered(timer) || !timer.IsFinished()) continue;
    _events->OnTimerFinished(timer);
    Unregister(timer);
  }
}
