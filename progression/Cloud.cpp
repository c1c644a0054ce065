#include "progression/Cloud.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

void Cloud::Init() { LoadCurrentUser(); }

void Cloud::LoadCurrentUser() {
  _currentUser.reset();
  const std::string text = engine::Settings().GetString(kCurrentUserKey);
  if (text.empty()) return;
  // A damaged record must not stop the start-up: it counts as no current user.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_object() && json.contains("PlayfabId") && json["PlayfabId"].is_string()) {
    _currentUser = CloudUser{json["PlayfabId"].get<std::string>()};
    return;
  }
  engine::Log::Warning(std::string("Failed to read '") + kCurrentUserKey +
                       "': not a cloud user record");
}

void Cloud::StartSyncFlow() { _syncFlowStarted = true; }

void Cloud::Reset() {}
