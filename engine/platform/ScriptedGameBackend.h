#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/platform/GameBackend.h"
#include "engine/platform/MainThreadDispatch.h"

namespace engine {

// A backend for tests: it records every request and answers only when the test says so, oldest
// request first. The answering calls may come from any thread; their answers reach the callbacks
// on the main thread in the next frame. A successful login logs the client in.
class ScriptedGameBackend final : public GameBackend {
 public:
  void LoginWithDevice(const DeviceLoginRequest& request, LoginCallback onDone,
                       ErrorCallback onError) override;
  bool IsClientLoggedIn() const override;
  void UpdateUserData(const UserDataUpdateRequest& request, UpdateCallback onDone,
                      ErrorCallback onError) override;
  void ForgetAllCredentials() override;

  // Script. Each Answer/Fail takes the oldest unanswered request of its kind; false when none.
  void SetLoggedIn(bool loggedIn);
  // A null result is the service's empty answer.
  bool AnswerLogin(std::optional<DeviceLoginResult> result);
  bool FailLogin(BackendError error);
  bool AnswerUpdate();
  bool FailUpdate(BackendError error);

  // Records, read on the main thread.
  const std::vector<DeviceLoginRequest>& logins() const { return logins_; }
  const std::vector<UserDataUpdateRequest>& updates() const { return updates_; }
  int credentialResets() const { return credentialResets_; }

 private:
  struct PendingLogin {
    LoginCallback onDone;
    ErrorCallback onError;
    MainThreadDispatch::Sender sender;
  };
  struct PendingUpdate {
    UpdateCallback onDone;
    ErrorCallback onError;
    MainThreadDispatch::Sender sender;
  };

  std::vector<DeviceLoginRequest> logins_;
  std::vector<UserDataUpdateRequest> updates_;
  int credentialResets_ = 0;
  // Guards what answers from other threads touch.
  mutable std::mutex mutex_;
  bool loggedIn_ = false;
  std::deque<PendingLogin> pendingLogins_;
  std::deque<PendingUpdate> pendingUpdates_;
};

}  // namespace engine
