#pragma once

#include <map>
#include <string>

#include "engine/platform/CredentialStore.h"

namespace engine {

// Secrets held for the run only: the default store, and the tests' one.
class MemoryCredentialStore final : public CredentialStore {
 public:
  bool Set(std::string_view name, std::string_view value) override;
  std::optional<std::string> Get(std::string_view name) const override;
  bool Delete(std::string_view name) override;
  bool Clear() override;
  std::string kind() const override { return "memory"; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
