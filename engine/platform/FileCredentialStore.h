#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/CredentialStore.h"

namespace engine {

// Secrets in one file readable by the account alone (0600, its folder 0700), rewritten whole
// through a temporary file and a rename on every change, so a crash leaves the old or the new
// file. It only hides the secrets from other accounts; the platform store is preferred.
class FileCredentialStore final : public CredentialStore {
 public:
  explicit FileCredentialStore(std::filesystem::path file);

  bool Set(std::string_view name, std::string_view value) override;
  std::optional<std::string> Get(std::string_view name) const override;
  bool Delete(std::string_view name) override;
  bool Clear() override;
  std::string kind() const override { return "file"; }

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  bool Write() const;

  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
