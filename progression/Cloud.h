#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/MonoSingleton.h"
#include "progression/CloudUser.h"

// The cloud sync, under the App object. The start-up part: the current user read from stored
// settings at creation, the start of the sync flow (only marked as started) and the credential
// reset. The device login, its answers and the profile upload come with the cloud work.
class Cloud final : public MonoSingleton<Cloud> {
 public:
  static constexpr const char* kCurrentUserKey = "CURRENTUSER";

  // Raised when a login attempt has finished, successfully or not.
  engine::Event<> CloudSyncFinishedEvent;

  void Init() override;
  void LoadCurrentUser();
  const std::optional<CloudUser>& CurrentUser() const { return _currentUser; }

  // Marks the sync flow as started; no login request is made yet.
  void StartSyncFlow();
  bool IsSyncFlowStarted() const { return _syncFlowStarted; }

  // The credential reset of a full save reset. The client keeps its credentials only in the
  // stored settings, which that reset deletes, so there is nothing more to forget.
  static void Reset();

 private:
  std::optional<CloudUser> _currentUser;
  bool _syncFlowStarted = false;
};
