/*
 * Implements the StoredSettings interface over a single map, so values last only as long as the
 * object.
 */
#pragma once

#include <map>
#include <string>

#include "engine/storage/SettingValue.h"
#include "engine/storage/StoredSettings.h"

namespace engine {

// Keeps everything in memory; Save always succeeds. For tests and as the default process-wide
// store.
class MemorySettings final : public StoredSettings {
 public:
  bool HasKey(std::string_view key) const override;
  // Default arguments follow the static type of the call, so calls through StoredSettings do not
  // use the ones written here.
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string defaultValue = "") const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Setters change the map at once, which leaves nothing to write.
  bool Save() override { return true; }

 private:
  // Each entry carries the type of its last write.
  SettingMap values_;
};

}  // namespace engine
