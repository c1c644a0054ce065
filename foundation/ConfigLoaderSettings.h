#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The program's own configuration of the table download: the spreadsheet service's base address,
// the document ids and the download time-out (the keys are ConfigProperties::kBaseUrlSetting,
// kDocumentIdSetting, kStringDocumentIdSetting and FileDownloader::kTimeoutSetting). It is kept
// apart from the player's stored settings, which a full reset deletes: a deployer writes it into
// a configuration file that the program reads at start, one "key = value" per line; blank lines
// and lines starting with "#" are skipped, and a later line wins over an earlier one.
class ConfigLoaderSettings final {
 public:
  static constexpr const char* kFileName = "ringbound.conf";

  // $XDG_CONFIG_HOME/<app>/ringbound.conf (an absolute XDG_CONFIG_HOME only, as XDG asks), else
  // $HOME/.config/<app>/ringbound.conf; empty when neither is set.
  static std::filesystem::path DefaultPath(std::string_view app);
  // The file's configuration. A missing file is an empty one, silently; a file that cannot be
  // read, and each line that is not "key = value", is reported with a warning.
  static ConfigLoaderSettings ReadFile(const std::filesystem::path& path);
  // `origin` names the text in warnings.
  static ConfigLoaderSettings Parse(std::string_view text, std::string_view origin);

  // The configuration in force: empty until the program installs one.
  static const ConfigLoaderSettings& Current();
  static void Install(ConfigLoaderSettings settings);

  // The value of key; empty when not set.
  std::string GetString(std::string_view key) const;
  // The value read as a number ("." decimal point); none when not set or not a number.
  std::optional<float> GetFloat(std::string_view key) const;
  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  void Set(std::string key, std::string value);

 private:
  std::map<std::string, std::string, std::less<>> values_;
};
