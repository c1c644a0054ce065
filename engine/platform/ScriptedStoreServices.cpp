/*
 * Gathers continuations under a mutex and runs each batch on one worker thread.
 */
#include "engine/platform/ScriptedStoreServices.h"

namespace engine {

void ScriptedStoreServices::InitializeAsync(Continuation continuation) {
  std::lock_guard lock(mutex_);
  ++starts_;
  waiting_.push_back(std::move(continuation));
}

int ScriptedStoreServices::starts() const {
  std::lock_guard lock(mutex_);
  return starts_;
}

void ScriptedStoreServices::Answer(bool ok, const std::string& error) {
  std::vector<Continuation> answered;
  {
    std::lock_guard lock(mutex_);
    // Emptied under the lock and called outside it, so a continuation may start again and wait for
    // the next Answer.
    answered.swap(waiting_);
  }
  std::thread worker([&] {
    for (const Continuation& c : answered)
      if (c) c(ok, error);
  });
  worker.join();
}

}  // namespace engine
