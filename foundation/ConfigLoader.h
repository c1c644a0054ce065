#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "foundation/ConfigsData.h"

// Decides which configuration data wins: the built-in resource, the cache, or a newer version
// from the spreadsheet. The start-up does not use it; it is ready to be switched on.
class ConfigLoader final : public engine::Component {
 public:
  using DataCallback = std::function<void(const ConfigsData*)>;

  // Delivers exactly one result per call: the web data when the sheet holds a newer version and
  // every sheet arrives (cached first), else the disk data (possibly none), however many sheets
  // fail.
  void LoadAll(DataCallback onConfigAllUpdated);

  // The cache when it is newer than the built-in data, else the built-in data; none without the
  // latter.
  static std::optional<ConfigsData> LoadFromDisk();
  static void CheckWebVersion(int currentVersion, std::function<void()> onNoUpdatedNeeded,
                              std::function<void()> onConfigUpdateNeeded);
  static void LoadFromWeb(DataCallback onConfigAllUpdated,
                          std::function<void(const std::string&)> onErrorContinue);
};
