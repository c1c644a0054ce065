#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Where platform services hand their callbacks to the game: an action posted from any thread
// runs on the main thread at the start of the next frame (FramePhase::BeforeStart), in the order
// posted. An action posted while the posted ones run waits for the frame after. Per engine; once
// the engine is gone, posts through a Sender are dropped.
class MainThreadDispatch final : public EngineService {
  struct Queue;

 public:
  using Action = std::function<void()>;

  // A copyable handle that other threads post through; it outlives the engine harmlessly.
  class Sender final {
   public:
    Sender() = default;
    // False when the queue is gone (or the handle is empty): the action is dropped.
    bool Post(Action action) const;

   private:
    friend class MainThreadDispatch;
    explicit Sender(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
    std::shared_ptr<Queue> queue_;
  };

  explicit MainThreadDispatch(Engine& engine);
  ~MainThreadDispatch() override;
  // The running engine's.
  static MainThreadDispatch& Get();

  Sender GetSender() const { return Sender(queue_); }
  bool Post(Action action) const { return GetSender().Post(std::move(action)); }
  // Runs what was posted before the call; the frame hook calls it.
  void RunPending();
  size_t PendingCount() const;

 private:
  struct Queue {
    std::mutex mutex;
    bool open = true;
    std::vector<Action> actions;
  };

  std::shared_ptr<Queue> queue_;
};

}  // namespace engine
