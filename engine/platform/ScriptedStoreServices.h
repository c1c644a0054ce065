#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/StoreServices.h"

namespace engine {

// Game services for tests: a start waits until the test answers it; the answer runs every waiting
// continuation on a worker thread, which the answer joins before it returns.
class ScriptedStoreServices final : public StoreServices {
 public:
  void InitializeAsync(Continuation continuation) override;

  int starts() const;
  void Answer(bool ok, const std::string& error = "");

 private:
  mutable std::mutex mutex_;
  int starts_ = 0;
  std::vector<Continuation> waiting_;
};

}  // namespace engine
