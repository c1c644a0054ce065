/*
 * Logs a device in at the game backend, remembers the resulting player id in stored settings and
 * pushes the profile text up. Init only restores the current user from settings, and StartSyncFlow
 * builds a request and stops there. Where a login is sent, its answer comes back through callbacks
 * that store the ids, start an upload and raise CloudSyncFinishedEvent; a failed login raises that
 * event as well. Both upload methods check the client's login state first, so without a login they
 * return quietly.
 */
#include "progression/Cloud.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/App.h"
#include "foundation/ConfigLoaderSettings.h"
#include "foundation/utils/Utils.h"
#include "progression/Player.h"

namespace {

engine::DeviceLoginRequest LoginRequest(engine::DeviceLoginRequest::Device device) {
  engine::DeviceLoginRequest request;
  request.device = device;
  // Asks the service to create an account when the device has none yet.
  request.createAccount = true;
  request.deviceModel = Utils::Devices::DeviceModel();
  request.titleId = ConfigLoaderSettings::Current().GetString(Cloud::kTitleIdSetting);
  request.loginTitlePlayerAccountEntity = true;
  request.infoRequestParameters.getUserData = true;
  request.infoRequestParameters.getUserAccountInfo = false;
  return request;
}

}  // namespace

void Cloud::Init() { LoadCurrentUser(); }

void Cloud::OnApplicationPause(bool paused) {
  if (paused) UploadCurrentProgress();
}

void Cloud::LoadCurrentUser() {
  // Cleared first, so an empty or unreadable record leaves no user from an earlier load.
  _currentUser.reset();
  const std::string text = engine::Settings().GetString(kCurrentUserKey);
  if (text.empty()) return;
  CloudUser user;
  // A record that parses but carries an empty id is rejected too, and ends in the same warning.
  if (user.Load(text) && !user.PlayfabId.empty()) {
    _currentUser = std::move(user);
    return;
  }
  engine::Log::Warning(std::string("Failed to read '") + kCurrentUserKey +
                       "': not a cloud user record");
}

void Cloud::StartSyncFlow() { LoginGuestAndroid(); }

void Cloud::LoginGuestAndroid() {
  engine::DeviceLoginRequest request = LoginRequest(engine::DeviceLoginRequest::Device::Android);
  request.operatingSystem = engine::DeviceFacts::OperatingSystem();
  // Prepared as the service expects it, and deliberately not sent: the device id stays empty.
  _preparedLogin = std::move(request);
}

void Cloud::LoginGuestIOS() {
  const std::string deviceId = GetDeviceId();
  engine::DeviceLoginRequest request = LoginRequest(engine::DeviceLoginRequest::Device::IOS);
  request.deviceId = deviceId;
  // The answer may arrive after this object is gone; the callbacks hold a Ref and do nothing once
  // it yields null.
  engine::Ref<Cloud> self(this);
  engine::GameBackend::Current().LoginWithDevice(
      request,
      [self, deviceId](const engine::DeviceLoginResult* result) {
        if (Cloud* cloud = self.get()) cloud->OnCloudLoginComplete(result, deviceId);
      },
      [self](const engine::BackendError& error) {
        if (Cloud* cloud = self.get()) cloud->OnCloudLoginFailed(error);
      });
}

void Cloud::OnCloudLoginComplete(const engine::DeviceLoginResult* result,
                                 const std::string& deviceId) {
  if (result == nullptr) {
    engine::Log::Warning("Failed to log in to the game backend: the login answer is empty");
    // The empty error takes the common failure path, so listeners waiting for the login still get
    // CloudSyncFinishedEvent.
    OnCloudLoginFailed(engine::BackendError{});
    return;
  }
  // The ids are stored before the upload starts. The event below doesn't wait for the upload's
  // answer: it marks the end of the login alone.
  SetCloudPlayerId(result->playerId);
  SetDeviceId(deviceId);
  SetCurrentUser(result->playerId);
  // The profile that came with the login is not read back: the upload goes one way.
  UploadCurrentProgress();
  CloudSyncFinishedEvent.Raise();
}

void Cloud::OnCloudLoginFailed(const engine::BackendError& error) {
  // An unavailable service isn't logged, yet the event below is raised all the same.
  if (error.code != engine::BackendError::kServiceUnavailable)
    engine::Log::Warning("Failed to log in to the game backend: " + error.name + ": " +
                         error.message);
  CloudSyncFinishedEvent.Raise();
}

void Cloud::SetCurrentUser(const std::string& playerId) {
  CloudUser user;
  user.PlayfabId = playerId;
  engine::Settings().SetString(kCurrentUserKey, user.ToJson());
  _currentUser = std::move(user);
}

std::string Cloud::GetCloudPlayerId() { return engine::Settings().GetString(kPlayerIdKey); }

void Cloud::SetCloudPlayerId(const std::string& playerId) {
  engine::Settings().SetString(kPlayerIdKey, playerId);
}

std::string Cloud::GetDeviceId() { return engine::Settings().GetString(kDeviceIdKey); }

void Cloud::SetDeviceId(const std::string& deviceId) {
  engine::Settings().SetString(kDeviceIdKey, deviceId);
}

void Cloud::UploadCurrentProgress() {
  if (!engine::GameBackend::Current().IsClientLoggedIn()) return;
  // The app may not be created yet, or may have no player; then there is nothing to upload.
  const ::Player* player = App::IsCreated() ? App::Instance().Player() : nullptr;
  if (player == nullptr) return;
  UploadProgress(player->ToJson());
}

void Cloud::UploadProgress(const std::string& profile) {
  engine::GameBackend& backend = engine::GameBackend::Current();
  // Checked here as well because UploadProgress is public and can be called without going through
  // UploadCurrentProgress.
  if (!backend.IsClientLoggedIn()) return;
  engine::UserDataUpdateRequest request;
  request.data[kProfileDataKey] = profile;
  request.permission = engine::UserDataPermission::Private;
  engine::Log::Info("UpdateUserData. Size = " + std::to_string(profile.size()) +
                    ", profile: " + profile);
  // The size is in bytes, not characters: 10000 still goes through, 10001 is refused before
  // anything is sent.
  if (profile.size() > kMaxProfileBytes) {
    engine::Log::Warning("You CANT upload a player profile that is over 10000 bytes");
    return;
  }
  engine::Ref<Cloud> self(this);
  backend.UpdateUserData(
      request,
      [self] {
        if (Cloud* cloud = self.get()) cloud->OnUserDataUpdateComplete();
      },
      [self](const engine::BackendError& error) {
        if (Cloud* cloud = self.get()) cloud->OnUserDataUpdateFailed(error);
      });
}

void Cloud::OnUserDataUpdateFailed(const engine::BackendError& error) {
  // Not exclusive with the next check: invalid parameters give both this hint and the warning.
  if (error.code == engine::BackendError::kInvalidParams)
    engine::Log::Info("Your JSON save file is probably too big");
  if (error.code != engine::BackendError::kServiceUnavailable)
    engine::Log::Warning("Failed to update the user data: " + error.name + ": " + error.message);
}

void Cloud::CloudSyncOver() { CloudSyncFinishedEvent.Raise(); }

void Cloud::Reset() { engine::GameBackend::Current().ForgetAllCredentials(); }
