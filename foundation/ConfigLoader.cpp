/*
 * LoadAll reads the disk data, asks the manager for the web version and downloads the sheets only
 * when that version is higher. Its callbacks share one Run record, whose delivered flag lets the
 * first outcome through and drops later ones. The work runs in the manager's routines, so the
 * answer may come after LoadAll has returned.
 */
#include "foundation/ConfigLoader.h"

#include <memory>

#include "engine/core/Log.h"
#include "foundation/ConfigsManager.h"

std::optional<ConfigsData> ConfigLoader::LoadFromDisk() {
  ConfigsManager& manager = ConfigsManager::Instance();
  std::optional<ConfigsData> builtIn = manager.LoadFromDiskBuiltIn();
  if (!builtIn) engine::Log::Warning("Major fail. Can't load built-in configurations!");
  std::optional<ConfigsData> cached = manager.LoadFromDiskCached();
  // The cache must be strictly newer: with both at version 7 the built-in data wins, with the
  // cache at 8 the cache does.
  if (builtIn && cached && builtIn->Version < cached->Version) return cached;
  return builtIn;
}

void ConfigLoader::CheckWebVersion(int currentVersion, std::function<void()> onNoUpdatedNeeded,
                                   std::function<void()> onConfigUpdateNeeded) {
  ConfigsManager::Instance().DownloadConfigsVersion(
      [currentVersion, onNoUpdatedNeeded, onConfigUpdateNeeded](int version) {
        if (version > currentVersion) {
          if (onConfigUpdateNeeded) onConfigUpdateNeeded();
        } else if (onNoUpdatedNeeded) {
          onNoUpdatedNeeded();
        }
      },
      [onNoUpdatedNeeded](const std::string& error) {
        // The disk data stands in, but a refused or failed check is worth a line.
        engine::Log::Warning(ToString(ConfigType::Version) + " download failed. " + error);
        if (onNoUpdatedNeeded) onNoUpdatedNeeded();
      });
}

void ConfigLoader::LoadFromWeb(DataCallback onConfigAllUpdated,
                               std::function<void(const std::string&)> onErrorContinue) {
  ConfigsManager& manager = ConfigsManager::Instance();
  manager.StartCoroutine(
      manager.DownloadConfigsCR(std::move(onConfigAllUpdated), std::move(onErrorContinue)));
}

void ConfigLoader::LoadAll(DataCallback onConfigAllUpdated) {
  // Shared by the handlers; they run in the manager's routines, so none refers to this loader.
  struct Run {
    std::optional<ConfigsData> disk;
    bool delivered = false;
    DataCallback deliver;
  };
  auto run = std::make_shared<Run>();
  run->disk = LoadFromDisk();
  run->deliver = std::move(onConfigAllUpdated);
  // Without disk data the version counts as 0, so a web version of 1 or more starts a download.
  const int diskVersion = run->disk ? run->disk->Version : 0;

  // Serves the cases of no newer version, a failed check and a failed sheet. The flag is set
  // before the callback, so a call made from inside it cannot deliver twice. The pointer refers
  // into run, which the handler keeps alive during the call.
  auto deliverDisk = [run] {
    if (run->delivered) return;
    run->delivered = true;
    if (run->deliver) run->deliver(run->disk ? &*run->disk : nullptr);
  };
  CheckWebVersion(diskVersion, deliverDisk, [run, deliverDisk] {
    LoadFromWeb(
        [run](const ConfigsData* data) {
          if (run->delivered) return;
          run->delivered = true;
          // Reached only when the web data wins, so data that comes after a disk delivery is not
          // cached either. data is dereferenced here, so the download's success path has to pass a
          // non-null pointer.
          ConfigsManager::Instance().SaveToDiskCached(*data);
          if (run->deliver) run->deliver(data);
        },
        [deliverDisk](const std::string&) { deliverDisk(); });
  });
}
