#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The platform's protected store of secrets by name (the last password of the quiet re-login):
// the desktop's secret service (libsecret) when one answers, else a 0600 file in the data folder;
// memory in tests. Values never reach a log. Main thread only.
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // False when the store could not keep it (logged, without the value).
  virtual bool Set(std::string_view name, std::string_view value) = 0;
  virtual std::optional<std::string> Get(std::string_view name) const = 0;
  virtual bool Delete(std::string_view name) = 0;
  // Every secret of this application.
  virtual bool Clear() = 0;
  // "memory", "file" or "secret service", for the start-up's log line.
  virtual std::string kind() const = 0;
};

// The run's store; memory until the program installs the platform's.
CredentialStore& Credentials();
// Installs `store` (null: a fresh memory store) and returns the previous one.
std::unique_ptr<CredentialStore> SetCredentials(std::unique_ptr<CredentialStore> store);

// The secret service's store for `application` when a secret service answers on the session
// bus; otherwise the file "<dataFolder>/credentials" (0600), with a warning that the secrets
// are only as safe as the account's files.
std::unique_ptr<CredentialStore> CreatePlatformCredentialStore(const std::string& dataFolder,
                                                               std::string_view application);

}  // namespace engine
