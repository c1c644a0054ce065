/*
 * Answers logins and user data updates alike through one helper, which posts the error to the main
 * thread's queue; the success callbacks are dropped uncalled.
 */
#include "engine/platform/DesktopGameBackend.h"

#include <utility>

#include "engine/platform/MainThreadDispatch.h"

namespace engine {

void DesktopGameBackend::Unavailable(ErrorCallback onError) {
  // Calling an empty std::function throws, so none is posted.
  if (!onError) return;
  MainThreadDispatch::Get().Post([onError = std::move(onError)] {
    onError({BackendError::kServiceUnavailable, "ServiceUnavailable", kUnavailableMessage});
  });
}

void DesktopGameBackend::LoginWithDevice(const DeviceLoginRequest&, LoginCallback,
                                         ErrorCallback onError) {
  Unavailable(std::move(onError));
}

void DesktopGameBackend::UpdateUserData(const UserDataUpdateRequest&, UpdateCallback,
                                        ErrorCallback onError) {
  Unavailable(std::move(onError));
}

}  // namespace engine
