#include "progression/Cloud.h"

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

void Cloud::Init() { LoadCurrentUser(); }

void Cloud::LoadCurrentUser() {
  _currentUser.reset();
  const std::string text = engine::Settings().GetString(kCurrentUserKey);
  if (text.empty()) return;
  // A damaged record must not stop the start-up: it counts as no current user.
  CloudUser user;
  if (user.Load(text) && !user.PlayfabId.empty()) {
    _currentUser = std::move(user);
    return;
  }
  engine::Log::Warning(std::string("Failed to read '") + kCurrentUserKey +
                       "': not a cloud user record");
}

void Cloud::StartSyncFlow() { _syncFlowStarted = true; }

void Cloud::Reset() {}
