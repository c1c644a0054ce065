#include "engine/storage/StoredSettings.h"

#include "engine/core/RunState.h"
#include "engine/storage/MemorySettings.h"

namespace engine {
namespace {

struct SettingsSlot {
  std::unique_ptr<StoredSettings> store = std::make_unique<MemorySettings>();
};
std::unique_ptr<StoredSettings>& CurrentSettings() { return RunState<SettingsSlot>().store; }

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
