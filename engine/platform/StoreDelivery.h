#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "engine/platform/MainThreadDispatch.h"
#include "engine/platform/StorePurchasing.h"

namespace engine {

// A store's listener and the way its answers reach it: on the main thread, in the next frame,
// and only while the same listener is attached (a new Initialize, RemoveListener or the store's
// end drops what is queued). Deliver may be called from any thread.
class StoreDelivery final {
 public:
  StoreDelivery();
  ~StoreDelivery();
  StoreDelivery(const StoreDelivery&) = delete;
  StoreDelivery& operator=(const StoreDelivery&) = delete;

  // On the main thread, inside a running engine.
  void Attach(StoreListener& listener);
  void Detach(const StoreListener& listener);
  bool HasListener() const;

  // False when there is no listener to deliver to (nothing is queued then).
  bool Deliver(std::function<void(StoreListener&)> answer) const;

 private:
  struct State {
    mutable std::mutex mutex;
    StoreListener* listener = nullptr;
    unsigned generation = 0;
    MainThreadDispatch::Sender sender;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
