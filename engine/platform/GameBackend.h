#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The client of a hosted game-backend service, as a game uses it: log the device in, ask whether
// the client is logged in, update the player's private data, forget the stored credentials.
// Answers reach the callbacks on the main thread, in a later frame than the call
// (MainThreadDispatch), whichever thread the service answered on; a caller that may be gone by
// then guards its callbacks itself.
//
// The process has one current backend per engine run: DesktopGameBackend until a test installs a
// ScriptedGameBackend.

struct BackendError {
  // The service's codes that callers tell apart.
  static constexpr int kInvalidParams = 1000;
  static constexpr int kServiceUnavailable = 1123;

  int code = 0;
  std::string name;  // the code's name ("ServiceUnavailable")
  std::string message;
};

// What the service sends back with a login.
struct CombinedInfoRequest {
  bool getUserData = false;
  bool getUserAccountInfo = false;
};

struct DeviceLoginRequest {
  enum class Device { Android, IOS };
  Device device = Device::Android;
  std::string deviceId;  // the Android or iOS device id; may be left empty
  bool createAccount = false;
  std::string deviceModel;
  std::string operatingSystem;
  std::string encryptedRequest;
  std::string playerSecret;
  std::string titleId;
  bool loginTitlePlayerAccountEntity = false;
  CombinedInfoRequest infoRequestParameters;
};

struct DeviceLoginResult {
  std::string playerId;
  bool newlyCreated = false;
  // The user data that came with the login (when asked for), by key.
  std::map<std::string, std::string> userData;
};

enum class UserDataPermission { Private, Public };

struct UserDataUpdateRequest {
  std::map<std::string, std::string> data;
  UserDataPermission permission = UserDataPermission::Private;
};

class GameBackend {
 public:
  // A login answer; null when the service answered with nothing.
  using LoginCallback = std::function<void(const DeviceLoginResult* result)>;
  using UpdateCallback = std::function<void()>;
  using ErrorCallback = std::function<void(const BackendError& error)>;

  virtual ~GameBackend() = default;

  virtual void LoginWithDevice(const DeviceLoginRequest& request, LoginCallback onDone,
                               ErrorCallback onError) = 0;
  virtual bool IsClientLoggedIn() const = 0;
  virtual void UpdateUserData(const UserDataUpdateRequest& request, UpdateCallback onDone,
                              ErrorCallback onError) = 0;
  virtual void ForgetAllCredentials() = 0;

  static GameBackend& Current();
  // Null restores the desktop backend.
  static void SetCurrent(std::unique_ptr<GameBackend> backend);
};

}  // namespace engine
