#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/GameBackend.h"
#include "foundation/MonoSingleton.h"
#include "progression/CloudUser.h"

// The cloud sync, under the App object: a device login at the hosted game backend, the service's
// player id remembered in stored settings, and an upload of the profile text as private user
// data under "profile". The start-up's sync flow only prepares the Android device login and
// sends nothing, so no login happens and nothing is uploaded; the current user read from stored
// settings is what the rest of the game sees. The backend's client is engine::GameBackend.
class Cloud final : public MonoSingleton<Cloud> {
 public:
  static constexpr const char* kCurrentUserKey = "CURRENTUSER";
  static constexpr const char* kPlayerIdKey = "PLAYFABID";
  static constexpr const char* kDeviceIdKey = "VENDORID";
  // The user data key of the uploaded profile.
  static constexpr const char* kProfileDataKey = "profile";
  // The service refuses larger user data.
  static constexpr size_t kMaxProfileBytes = 10000;
  // The program's configuration key of the game's title identifier at the service.
  static constexpr const char* kTitleIdSetting = "CloudTitleId";

  // Raised when a login attempt has finished, successfully or not.
  engine::Event<> CloudSyncFinishedEvent;

  void Init() override;
  // Going to the background uploads the profile (UploadCurrentProgress), which does nothing while
  // the backend's client is not logged in, as in every flow of this game.
  void OnApplicationPause(bool paused) override;
  // Reads "CURRENTUSER"; an empty text gives no current user, and so does a text that is no
  // cloud user record (with a warning), so a damaged record never stops the start-up.
  void LoadCurrentUser();
  const std::optional<CloudUser>& CurrentUser() const { return _currentUser; }

  // The start-up's flow: LoginGuestAndroid, which sends nothing.
  void StartSyncFlow();
  // Builds the Android device-login request and keeps it, unsent.
  void LoginGuestAndroid();
  // The iOS device login with the id under "VENDORID", sent; no flow calls it.
  void LoginGuestIOS();
  // The login request the last LoginGuestAndroid built; none before.
  const std::optional<engine::DeviceLoginRequest>& PreparedLogin() const { return _preparedLogin; }

  // A login's answers. A null result is an empty answer, handled as a failure with an empty
  // error. Both raise CloudSyncFinishedEvent.
  void OnCloudLoginComplete(const engine::DeviceLoginResult* result, const std::string& deviceId);
  void OnCloudLoginFailed(const engine::BackendError& error);

  // CurrentUser becomes a user with that id, and its record is stored under "CURRENTUSER".
  void SetCurrentUser(const std::string& playerId);
  static std::string GetCloudPlayerId();
  static void SetCloudPlayerId(const std::string& playerId);
  static std::string GetDeviceId();
  static void SetDeviceId(const std::string& deviceId);

  // Uploads the player's profile text (UploadProgress).
  void UploadCurrentProgress();
  // Nothing while the client is not logged in; a text over kMaxProfileBytes is refused with a
  // warning; otherwise it goes to the backend as private user data.
  void UploadProgress(const std::string& profile);
  void OnUserDataUpdateComplete() {}
  void OnUserDataUpdateFailed(const engine::BackendError& error);

  // Raises CloudSyncFinishedEvent; no flow calls it.
  void CloudSyncOver();

  // The credential reset of a full save reset (after every stored setting is deleted): the
  // backend's client forgets its stored credentials.
  static void Reset();

 private:
  std::optional<CloudUser> _currentUser;
  std::optional<engine::DeviceLoginRequest> _preparedLogin;
};
