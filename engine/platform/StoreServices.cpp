/*
 * Holds the run's current services in a slot that starts with the desktop set; installing another
 * destroys the previous object, so a reference from Current must not outlive SetCurrent.
 */
#include "engine/platform/StoreServices.h"

#include "engine/core/RunState.h"
#include "engine/platform/DesktopStoreServices.h"

namespace engine {
namespace {
struct ServicesSlot {
  std::unique_ptr<StoreServices> services = std::make_unique<DesktopStoreServices>();
};
}  // namespace

StoreServices& StoreServices::Current() { return *RunState<ServicesSlot>().services; }

void StoreServices::SetCurrent(std::unique_ptr<StoreServices> services) {
  RunState<ServicesSlot>().services =
      services ? std::move(services) : std::make_unique<DesktopStoreServices>();
}

}  // namespace engine
