/*
 * Pairs the listener with a generation number that changes on each attach, effective detach and on
 * destruction. Deliver notes the number, and the posted action calls the listener only if it still
 * matches. Actions share ownership of the state, so they can check it after this object is gone.
 */
#include "engine/platform/StoreDelivery.h"

#include <utility>

namespace engine {

StoreDelivery::StoreDelivery() : state_(std::make_shared<State>()) {}

StoreDelivery::~StoreDelivery() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->listener = nullptr;
  ++state_->generation;
}

void StoreDelivery::Attach(StoreListener& listener) {
  MainThreadDispatch::Sender sender = MainThreadDispatch::Get().GetSender();
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->listener = &listener;
  ++state_->generation;
  state_->sender = std::move(sender);
}

void StoreDelivery::Detach(const StoreListener& listener) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // A listener already replaced cannot detach its successor.
  if (state_->listener != &listener) return;
  state_->listener = nullptr;
  ++state_->generation;
}

bool StoreDelivery::HasListener() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->listener != nullptr;
}

bool StoreDelivery::Deliver(std::function<void(StoreListener&)> answer) const {
  MainThreadDispatch::Sender sender;
  unsigned generation = 0;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->listener == nullptr) return false;
    sender = state_->sender;
    generation = state_->generation;
  }
  return sender.Post([state = state_, generation, answer = std::move(answer)] {
    StoreListener* listener = nullptr;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      // Comparing pointers would not do: an answer queued at generation 1 must be dropped when the
      // same listener attaches again as generation 2.
      if (state->generation == generation) listener = state->listener;
    }
    // Called outside the lock: the listener may call back into the store.
    if (listener != nullptr) answer(*listener);
  });
}

}  // namespace engine
