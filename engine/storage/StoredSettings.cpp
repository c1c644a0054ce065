#include "engine/storage/StoredSettings.h"

#include "engine/storage/MemorySettings.h"

namespace engine {
namespace {

std::unique_ptr<StoredSettings>& CurrentSettings() {
  static std::unique_ptr<StoredSettings> settings = std::make_unique<MemorySettings>();
  return settings;
}

}  // namespace

StoredSettings& Settings() { return *CurrentSettings(); }

void SetSettings(std::unique_ptr<StoredSettings> settings) {
  // Destroy the old store only after the new one is in place, so a log line it writes on the way
  // out can never observe an empty accessor.
  std::unique_ptr<StoredSettings> old = std::move(CurrentSettings());
  CurrentSettings() = settings ? std::move(settings) : std::make_unique<MemorySettings>();
  old.reset();
}

}  // namespace engine
