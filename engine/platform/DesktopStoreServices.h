#pragma once

#include <thread>
#include <vector>

#include "engine/platform/StoreServices.h"

namespace engine {

// A desktop has no game services to start: each start succeeds at once, on a thread of its own
// like a platform's answer. The threads are joined when the services go.
class DesktopStoreServices final : public StoreServices {
 public:
  ~DesktopStoreServices() override;
  void InitializeAsync(Continuation continuation) override;

 private:
  std::vector<std::thread> threads_;
};

}  // namespace engine
