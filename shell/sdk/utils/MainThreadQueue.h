#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "shell/sdk/utils/QueuedAction.h"

namespace sdk::utils {

// Takes actions from any thread and runs them on the main thread, once per frame: at the next
// frame, or once a delay in engine seconds has passed. It lives on its own persistent object.
// Touch Current on the main thread before any other thread queues (the shell start does): the
// object is created on the calling thread.
//
// A frame step takes the waiting actions out under their list's lock and runs them outside it,
// in queue order (an action queued while they run waits for the next frame); then the same for the
// delayed items that are due. An action that throws is logged and the step goes on with the next.
//
// RunAsync runs an action on one of the queue's worker threads, at most MaxThreads at a time; the
// caller waits, polling every millisecond, for a free slot. The workers are joined when the queue
// is destroyed. Nothing in the program uses it.
class MainThreadQueue final : public engine::Component {
 public:
  static constexpr int MaxThreads = 8;

  MainThreadQueue();
  ~MainThreadQueue() override;

  // The queue, created when missing while an engine runs; null when none runs.
  static MainThreadQueue* Current();
  static void QueueOnMainThread(QueuedAction action);
  // time in seconds; 0 (or not a number) queues for the next frame, a negative time is due at once.
  static void QueueOnMainThread(QueuedAction action, float time);
  static void RunAsync(std::function<void()> action);
  // The worker body: runs the action, swallows what it throws, frees the slot.
  static void RunAction(const std::function<void()>& action);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Inbox;
  class WorkerPool;
  struct Delayed {
    float Time;
    QueuedAction Action;
  };

  // Runs each in order; one that throws is logged and the rest still run.
  static void RunAll(std::vector<QueuedAction>& actions);
  void Retire();

  std::shared_ptr<Inbox> inbox_;
  std::shared_ptr<WorkerPool> pool_;
  // The running step's work lists, reused frame after frame.
  std::vector<QueuedAction> _currentActions;
  std::vector<QueuedAction> _currentDelayed;

  static std::atomic<int> _numThreads;
};

}  // namespace sdk::utils
