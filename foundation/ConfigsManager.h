#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/ConfigType.h"
#include "foundation/ConfigsData.h"
#include "foundation/MonoSingleton.h"

// Reads and writes the configuration files and downloads the sheets. Lives in the current scene
// only. The cache sits at <persistent data folder>/Cache/master.bytes.
class ConfigsManager final : public MonoSingleton<ConfigsManager> {
 public:
  using DataCallback = std::function<void(const ConfigsData*)>;
  using ErrorCallback = std::function<void(const std::string&)>;
  using SheetCallback = std::function<void(ConfigType, const std::string&)>;

  static constexpr const char* kBuiltInPath = "Configs/master";

  // The cache folder: the one set here, else the application's persistent data folder; with
  // neither there is no cache.
  static void SetPersistentDataFolder(std::filesystem::path folder);
  static std::filesystem::path PersistentDataFolder();
  static std::filesystem::path CachePath();

  std::optional<ConfigsData> LoadFromDiskBuiltIn() const;
  std::optional<ConfigsData> LoadFromDiskCached() const;
  // Written beside the cache and flushed to disk, renamed over it, then the folder flushed, so a
  // crash leaves the old cache or the new one; folders it makes are 0700 and the file 0600. False
  // (with a warning) when the file could not be written.
  bool SaveToDiskCached(const ConfigsData& data) const;

  void DownloadConfigsVersion(std::function<void(int)> onVersionDownloaded, ErrorCallback onError);
  // The first cell of the first line as a decimal integer (white space around allowed); else 0.
  static int ParseVersion(std::string_view data);

  void DownloadConfigs(DataCallback onConfigAllUpdated, ErrorCallback onError);
  void DownloadConfig(ConfigType type, SheetCallback onConfigDownloaded, SheetCallback onError);

  // Starts one sheet per kind, one frame apart, in kind order. Delivers the collected data once,
  // when every sheet has arrived; each failure is reported, and after one the rest of the run is
  // ignored. A version sheet that holds no positive number is a failure. A call while a run goes
  // on joins it: every caller hears the same delivery or failures. A call after a run ended
  // (delivered or failed) starts a new one with no error and no data; the sheets of an earlier
  // run are ignored from then on.
  engine::Routine DownloadConfigsCR(DataCallback onConfigAllUpdated, ErrorCallback onErrorContinue);
  // One sheet: a kind without a sheet ends at once without a call; a sheet without an address
  // (settings not set or refused) is reported to onError.
  engine::Routine DownloadConfigCR(ConfigType type, SheetCallback onConfigDownloaded,
                                   SheetCallback onError);

  bool AreDownloadFinished() const;
  const ConfigsData& configData() const { return _configData; }
  bool error() const { return _error; }

 private:
  struct Caller {
    DataCallback onConfigAllUpdated;
    ErrorCallback onErrorContinue;
  };

  bool _error = false;
  ConfigsData _configData;
  uint64_t _run = 0;
  bool _running = false;
  std::vector<Caller> _callers;  // of the run that goes on
};
