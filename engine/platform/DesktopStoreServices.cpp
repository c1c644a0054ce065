/*
 * Reports success from a new thread per start; the destructor blocks until every one of them has
 * finished.
 */
#include "engine/platform/DesktopStoreServices.h"

namespace engine {

DesktopStoreServices::~DesktopStoreServices() {
  for (std::thread& t : threads_) t.join();
}

void DesktopStoreServices::InitializeAsync(Continuation continuation) {
  threads_.emplace_back([continuation = std::move(continuation)] {
    if (continuation) continuation(true, "");
  });
}

}  // namespace engine
