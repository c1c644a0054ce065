/*
 * Copies each request into a record and queues its callbacks with a sender taken from the running
 * engine. An Answer or Fail call pops the front of its queue under the mutex and posts the
 * matching callback through that sender. The callback therefore runs with the mutex free and may
 * call this backend again.
 */
#include "engine/platform/ScriptedGameBackend.h"

#include <memory>
#include <utility>

namespace engine {

void ScriptedGameBackend::LoginWithDevice(const DeviceLoginRequest& request, LoginCallback onDone,
                                          ErrorCallback onError) {
  // Outside the lock, since the mutex covers only the login flag and the two pending queues.
  logins_.push_back(request);
  std::lock_guard<std::mutex> lock(mutex_);
  // The sender is taken now, so an answering thread need not look up the engine.
  pendingLogins_.push_back(
      {std::move(onDone), std::move(onError), MainThreadDispatch::Get().GetSender()});
}

bool ScriptedGameBackend::IsClientLoggedIn() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loggedIn_;
}

void ScriptedGameBackend::UpdateUserData(const UserDataUpdateRequest& request,
                                         UpdateCallback onDone, ErrorCallback onError) {
  updates_.push_back(request);
  std::lock_guard<std::mutex> lock(mutex_);
  pendingUpdates_.push_back(
      {std::move(onDone), std::move(onError), MainThreadDispatch::Get().GetSender()});
}

void ScriptedGameBackend::ForgetAllCredentials() {
  ++credentialResets_;
  std::lock_guard<std::mutex> lock(mutex_);
  // Pending logins stay queued: one answered later with a result logs the client in again.
  loggedIn_ = false;
}

void ScriptedGameBackend::SetLoggedIn(bool loggedIn) {
  std::lock_guard<std::mutex> lock(mutex_);
  loggedIn_ = loggedIn;
}

bool ScriptedGameBackend::AnswerLogin(std::optional<DeviceLoginResult> result) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pendingLogins_.empty()) return false;
  PendingLogin login = std::move(pendingLogins_.front());
  pendingLogins_.pop_front();
  // Set at once, a frame before onDone can run; an empty answer leaves the flag as it was.
  if (result) loggedIn_ = true;
  return login.sender.Post([onDone = std::move(login.onDone), result = std::move(result)] {
    // The pointer leads into the action's own copy of the result, so it is good only during the
    // call.
    if (onDone) onDone(result ? &*result : nullptr);
  });
}

bool ScriptedGameBackend::FailLogin(BackendError error) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pendingLogins_.empty()) return false;
  PendingLogin login = std::move(pendingLogins_.front());
  pendingLogins_.pop_front();
  return login.sender.Post([onError = std::move(login.onError), error = std::move(error)] {
    if (onError) onError(error);
  });
}

bool ScriptedGameBackend::AnswerUpdate() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pendingUpdates_.empty()) return false;
  PendingUpdate update = std::move(pendingUpdates_.front());
  pendingUpdates_.pop_front();
  return update.sender.Post([onDone = std::move(update.onDone)] {
    if (onDone) onDone();
  });
}

bool ScriptedGameBackend::FailUpdate(BackendError error) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pendingUpdates_.empty()) return false;
  PendingUpdate update = std::move(pendingUpdates_.front());
  pendingUpdates_.pop_front();
  return update.sender.Post([onError = std::move(update.onError), error = std::move(error)] {
    if (onError) onError(error);
  });
}

}  // namespace engine
