#pragma once

#include "engine/platform/GameBackend.h"

namespace engine {

// The backend of a desktop, where the service's client is not available: it is never logged in,
// holds no credentials, and answers every request in the next frame with the service's
// unavailable error (BackendError::kServiceUnavailable), sending nothing anywhere.
class DesktopGameBackend final : public GameBackend {
 public:
  static constexpr const char* kUnavailableMessage =
      "the game backend service is not available on this platform";

  void LoginWithDevice(const DeviceLoginRequest& request, LoginCallback onDone,
                       ErrorCallback onError) override;
  bool IsClientLoggedIn() const override { return false; }
  void UpdateUserData(const UserDataUpdateRequest& request, UpdateCallback onDone,
                      ErrorCallback onError) override;
  void ForgetAllCredentials() override {}

 private:
  static void Unavailable(ErrorCallback onError);
};

}  // namespace engine
