/*
 * Moves work between threads: producers append to a shared inbox that Update empties on the main
 * thread, and RunAsync hands jobs to a pool of workers. Awake registers the queue as the current
 * one and Retire takes it back, both under one global lock. Producers copy a shared pointer to the
 * inbox or pool under that lock and then work without it, so a queue that goes away meanwhile
 * doesn't pull the memory from under them.
 */
#include "shell/sdk/utils/MainThreadQueue.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk::utils {

// Counts slots claimed by RunAsync and not yet given back, so jobs waiting or running, not
// threads.
std::atomic<int> MainThreadQueue::_numThreads{0};

// What producers touch: the two lists, each behind its own lock. Held by shared pointer so that a
// producer that picked it up just before the queue went away appends to memory that still exists.
struct MainThreadQueue::Inbox {
  std::mutex actionsMutex;
  std::vector<QueuedAction> _actions;
  std::mutex delayedMutex;
  std::vector<Delayed> _delayed;
  std::thread::id mainThread;
  // Engine time as of the latest frame step, for producers on other threads, which must not read
  // the engine while it steps.
  std::atomic<float> publishedTime{0};
};

class MainThreadQueue::WorkerPool {
 public:
  ~WorkerPool() { Shutdown(); }

  // False once shut down.
  bool Submit(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return false;
      if (threads_.empty())
        for (int i = 0; i < MaxThreads; ++i) threads_.emplace_back([this] { Work(); });
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
  }

  // Runs what was submitted, then joins the workers.
  void Shutdown() {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
      // Taken out under the lock but joined outside it, because the workers need mutex_ to drain
      // the jobs and leave. A repeated call finds an empty list and joins nothing.
      threads.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& t : threads) t.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
        // Woken with no job means stopped; while jobs remain after the stop, they are still run.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      RunAction(job);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopped_ = false;
};

namespace {
struct Shared {
  std::mutex mutex;
  MainThreadQueue* current = nullptr;
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}
}  // namespace

MainThreadQueue::MainThreadQueue()
    : inbox_(std::make_shared<Inbox>()), pool_(std::make_shared<WorkerPool>()) {}

MainThreadQueue::~MainThreadQueue() { Retire(); }

void MainThreadQueue::Awake() {
  inbox_->mainThread = std::this_thread::get_id();
  inbox_->publishedTime = engine::Time::time();
  // Registered last, so a producer that finds this queue also finds its thread id and time set.
  std::lock_guard lock(TheShared().mutex);
  TheShared().current = this;
}

void MainThreadQueue::OnDestroy() { Retire(); }

void MainThreadQueue::Retire() {
  {
    std::lock_guard lock(TheShared().mutex);
    // A queue that is no longer current must not unregister its successor.
    if (TheShared().current == this) TheShared().current = nullptr;
  }
  // Outside the global lock: a job still running may queue an action, which takes that lock, and
  // the join would then wait forever.
  pool_->Shutdown();
}

MainThreadQueue* MainThreadQueue::Current() {
  {
    std::lock_guard lock(TheShared().mutex);
    if (TheShared().current) return TheShared().current;
  }
  // The lock is released by now, as Awake takes the same non-recursive mutex.
  if (!engine::Application::isPlaying()) return nullptr;
  engine::Object* host = engine::Object::Create("MainThreadQueue");
  engine::Object::DontDestroyOnLoad(host);
  return host->AddComponent<MainThreadQueue>();
}

void MainThreadQueue::QueueOnMainThread(QueuedAction action) {
  QueueOnMainThread(std::move(action), 0);
}

void MainThreadQueue::QueueOnMainThread(QueuedAction action, float time) {
  std::shared_ptr<Inbox> inbox;
  {
    MainThreadQueue* q = Current();
    std::lock_guard lock(TheShared().mutex);
    // The queue may have retired since Current returned, so q is only dereferenced if it is still
    // registered under the lock.
    if (q != nullptr && TheShared().current == q) inbox = q->inbox_;
  }
  if (!inbox) {
    engine::Log::Warning("Failed to queue an action for the main thread: no engine runs");
    return;
  }
  // A NaN due time would never compare as reached, and the item would stay in the list for good.
  if (time == 0 || std::isnan(time)) {
    std::lock_guard lock(inbox->actionsMutex);
    inbox->_actions.push_back(std::move(action));
    return;
  }
  const float now = std::this_thread::get_id() == inbox->mainThread ? engine::Time::time()
                                                                    : inbox->publishedTime.load();
  std::lock_guard lock(inbox->delayedMutex);
  inbox->_delayed.push_back(Delayed{now + time, std::move(action)});
}

void MainThreadQueue::RunAll(std::vector<QueuedAction>& actions) {
  // The handler sits outside the loop, so the common frame pays nothing for it.
  size_t i = 0;
  // The index outlives the try block, so the loop resumes after the thrower: if action 1 of 3
  // throws, i becomes 2 and the last one still runs.
  while (i < actions.size()) {
    try {
      for (; i < actions.size(); ++i) actions[i]();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Failed to run a queued action: ") + e.what());
      ++i;
    } catch (...) {
      engine::Log::Error("Failed to run a queued action: unknown error");
      ++i;
    }
  }
}

void MainThreadQueue::Update() {
  Inbox& in = *inbox_;
  const float now = engine::Time::time();
  in.publishedTime = now;

  _currentActions.clear();
  {
    std::lock_guard lock(in.actionsMutex);
    // Swapping keeps the lock short and lets running actions queue more without touching the list
    // being walked.
    _currentActions.swap(in._actions);
  }
  RunAll(_currentActions);
  // Destroys the actions now, so their captures aren't held until the next frame.
  _currentActions.clear();

  _currentDelayed.clear();
  {
    std::lock_guard lock(in.delayedMutex);
    // Compacts the list in place, keeping queue order. With due times 5, 3, 9 and now 4, the 3 is
    // taken out, the 9 moves to slot 1, kept ends at 2 and the last slot is erased. Due items run
    // in queue order, not by due time.
    size_t kept = 0;
    for (size_t i = 0; i < in._delayed.size(); ++i) {
      if (in._delayed[i].Time <= now) {
        _currentDelayed.push_back(std::move(in._delayed[i].Action));
      } else {
        if (kept != i) in._delayed[kept] = std::move(in._delayed[i]);
        ++kept;
      }
    }
    in._delayed.erase(in._delayed.begin() + static_cast<std::ptrdiff_t>(kept), in._delayed.end());
  }
  RunAll(_currentDelayed);
  _currentDelayed.clear();
}

void MainThreadQueue::RunAsync(std::function<void()> action) {
  std::shared_ptr<WorkerPool> pool;
  {
    MainThreadQueue* q = Current();
    std::lock_guard lock(TheShared().mutex);
    if (q != nullptr && TheShared().current == q) pool = q->pool_;
  }
  if (!pool) {
    engine::Log::Warning("Failed to run a background action: no engine runs");
    return;
  }
  // Claim a slot; the compare-exchange keeps two callers from both taking the last one.
  int n = _numThreads.load();
  // A failed exchange loads the current count into n, so the limit is checked afresh: a caller
  // that saw 7 while another took the last slot gets 8 and sleeps.
  for (;;) {
    if (n >= MaxThreads) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      n = _numThreads.load();
    } else if (_numThreads.compare_exchange_weak(n, n + 1)) {
      break;
    }
  }
  if (!pool->Submit(std::move(action))) {
    // The job will never reach RunAction, which otherwise gives the slot back.
    --_numThreads;
    engine::Log::Warning("Failed to run a background action: the queue has shut down");
  }
}

// Each call gives back one slot, so it must follow a claim like the one in RunAsync. An exception
// leaving a worker thread would end the program, hence the catch-all.
void MainThreadQueue::RunAction(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    // Background errors are not reported.
  }
  --_numThreads;
}

}  // namespace sdk::utils
