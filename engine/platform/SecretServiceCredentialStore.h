#pragma once

#include <memory>
#include <string>

#include "engine/platform/CredentialStore.h"

namespace engine {

// Secrets in the desktop's secret service (libsecret over the session bus), in its default
// collection, under the attributes "application" and "name". Every call is a synchronous bus
// round trip; the shell asks only at login and logout.
class SecretServiceCredentialStore final : public CredentialStore {
 public:
  // Null (and no bus traffic beyond the probe) when no session bus is set or no secret service
  // answers on it.
  static std::unique_ptr<SecretServiceCredentialStore> Connect(std::string application);

  bool Set(std::string_view name, std::string_view value) override;
  std::optional<std::string> Get(std::string_view name) const override;
  bool Delete(std::string_view name) override;
  bool Clear() override;
  std::string kind() const override { return "secret service"; }

 private:
  explicit SecretServiceCredentialStore(std::string application)
      : application_(std::move(application)) {}

  std::string application_;
};

}  // namespace engine
