#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The platform's game services, which a store starts before its purchasing. The start is
// asynchronous: its continuation runs on a worker thread, with the outcome, so a caller must hand
// anything that touches the game to the main thread itself. One current set per engine run:
// the desktop's until a test installs ScriptedStoreServices.
class StoreServices {
 public:
  using Continuation = std::function<void(bool ok, const std::string& error)>;

  virtual ~StoreServices() = default;
  virtual void InitializeAsync(Continuation continuation) = 0;

  static StoreServices& Current();
  // Null restores the desktop's.
  static void SetCurrent(std::unique_ptr<StoreServices> services);
};

}  // namespace engine
