/*
 * Keeps the run's credential store in a RunState slot that starts with a memory store, and chooses
 * the platform's store at start-up. Choosing installs nothing: the caller passes the result to
 * SetCredentials, and from then on Credentials() returns it.
 */
#include "engine/platform/CredentialStore.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/platform/FileCredentialStore.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/platform/SecretServiceCredentialStore.h"

namespace engine {

namespace {

struct CredentialSlot {
  std::unique_ptr<CredentialStore> store = std::make_unique<MemoryCredentialStore>();
};

std::unique_ptr<CredentialStore>& Current() { return RunState<CredentialSlot>().store; }

}  // namespace

CredentialStore& Credentials() { return *Current(); }

std::unique_ptr<CredentialStore> SetCredentials(std::unique_ptr<CredentialStore> store) {
  // Moved out before the slot is refilled, so the caller gets the previous store alive, with its
  // secrets.
  std::unique_ptr<CredentialStore> old = std::move(Current());
  Current() = store ? std::move(store) : std::make_unique<MemoryCredentialStore>();
  return old;
}

std::unique_ptr<CredentialStore> CreatePlatformCredentialStore(const std::string& dataFolder,
                                                               std::string_view application) {
  // A null result means no secret service could be used, and the file store takes its place.
  if (auto service = SecretServiceCredentialStore::Connect(std::string(application))) {
    return service;
  }
  const std::filesystem::path file = std::filesystem::path(dataFolder) / "credentials";
  Log::Warning("No secret service answers: the last password is kept in '" + file.string() +
               "', readable by this account only");
  return std::make_unique<FileCredentialStore>(file);
}

}  // namespace engine
