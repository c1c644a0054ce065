#include "engine/platform/MainThreadDispatch.h"

#include <utility>

namespace engine {

bool MainThreadDispatch::Sender::Post(Action action) const {
  if (!queue_ || !action) return false;
  std::lock_guard<std::mutex> lock(queue_->mutex);
  if (!queue_->open) return false;
  queue_->actions.push_back(std::move(action));
  return true;
}

MainThreadDispatch::MainThreadDispatch(Engine& engine) : queue_(std::make_shared<Queue>()) {
  engine.AddFrameHook(FramePhase::BeforeStart, [this] { RunPending(); });
}

MainThreadDispatch::~MainThreadDispatch() {
  // The engine goes with its hooks; late posts from other threads find the queue closed.
  std::lock_guard<std::mutex> lock(queue_->mutex);
  queue_->open = false;
  queue_->actions.clear();
}

MainThreadDispatch& MainThreadDispatch::Get() {
  return Engine::Get().Service<MainThreadDispatch>();
}

void MainThreadDispatch::RunPending() {
  std::vector<Action> due;
  {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    due.swap(queue_->actions);
  }
  // Outside the lock: an action may post again (it runs next frame).
  for (Action& action : due) action();
}

size_t MainThreadDispatch::PendingCount() const {
  std::lock_guard<std::mutex> lock(queue_->mutex);
  return queue_->actions.size();
}

}  // namespace engine
