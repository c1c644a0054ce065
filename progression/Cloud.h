#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/MonoSingleton.h"

// The service's player this device last logged in as.
struct CloudUser {
  std::string PlayfabId;
};

// The cloud sync, under the App object. The start-up part: the current user read from stored
// settings at creation, the sync flow (which only prepares the device-login request) and the
// credential reset. The device login, its answers and the profile upload come with the cloud work.
class Cloud final : public MonoSingleton<Cloud> {
 public:
  static constexpr const char* kCurrentUserKey = "CURRENTUSER";

  // Raised when a login attempt has finished, successfully or not.
  engine::Event<> CloudSyncFinishedEvent;

  void Init() override;
  void LoadCurrentUser();
  const std::optional<CloudUser>& CurrentUser() const { return _currentUser; }

  // Prepares the device-login request; nothing is sent.
  void StartSyncFlow();
  bool IsSyncFlowStarted() const { return _syncFlowStarted; }

  // Makes the service's client forget every stored credential.
  static void Reset();

 private:
  std::optional<CloudUser> _currentUser;
  bool _syncFlowStarted = false;
};
