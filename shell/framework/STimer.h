#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Repeating or counted callbacks under text keys, advanced by the frame's delta (the player loop
// owns one and steps it first thing each frame). A timer list may be changed from inside a
// timer's own callback:
//   - a timer set while the list is being run waits until the run is over and first fires in a
//     later frame;
//   - a removal takes effect at once: a removed timer keeps its forward link until the run is
//     over, so the walk standing on it (or on one removed before it) goes on past it.
// A step fires a timer at most once and keeps what is left of the time, so after a long frame
// it catches up one firing per step. Timers fire in the order they were first set; setting a
// key's timer again resets it in place. Main thread only.
class STimer final {
 public:
  using Callback = std::function<void()>;

  STimer();
  ~STimer();
  STimer(const STimer&) = delete;
  STimer& operator=(const STimer&) = delete;

  // Adds a timer firing every interval seconds, runCount times (0 or less: until removed), or
  // resets the live timer the key already names (its place, paused or running state kept). A
  // timer without a key can only end by its run count or by Clear.
  void SetTimer(float interval, Callback callback, std::optional<std::string> key = std::nullopt,
                int runCount = 0);
  // A key that names no timer is ignored; getters give 0 for it.
  void RemoveTimer(const std::string& key);
  bool HasTimer(const std::string& key) const;
  void PauseTimerByKey(const std::string& key);
  void ResumeTimerByKey(const std::string& key);
  void ReClock(const std::string& key);
  void SetInterval(const std::string& key, float interval);
  void SetPassTime(const std::string& key, float passTime);
  float GetPassTime(const std::string& key) const;
  // The interval less the time gathered: negative while a catch-up is due.
  float GetLeftTime(const std::string& key) const;
  int GetRunIndex(const std::string& key) const;
  // The timer fires on its next step.
  void CallTimer(const std::string& key);
  // Timers in the run list (those waiting to join it not counted).
  int Count() const { return _count; }
  // Ends every timer of the run list and forgets every key; timers set during the current run
  // still join the list when it is over.
  void Clear();

  // The per-frame step: every running timer gathers delta seconds and fires when it is due.
  void Update(float delta);

 private:
  struct TimerNode;
  class WalkGuard;

  TimerNode* Find(const std::string& key) const;
  void Step(TimerNode& node, float delta);
  void RemoveNode(TimerNode& node);
  void Append(TimerNode& node);
  // Frees a node, or keeps it until the walk is over when a walk may stand on it.
  void Release(TimerNode& node);
  void FinishWalk();

  bool _isLocked = false;
  TimerNode* _head = nullptr;
  TimerNode* _tail = nullptr;
  std::unique_ptr<std::map<std::string, TimerNode*>> _timers;  // made on the first keyed set
  std::unique_ptr<std::vector<TimerNode*>> _delayAddList;      // made on first use
  int _count = 0;
  // Every node that exists; ended ones move to the graveyard while a walk runs.
  std::unordered_map<const TimerNode*, std::unique_ptr<TimerNode>> _nodes;
  std::vector<std::unique_ptr<TimerNode>> _graveyard;
};
