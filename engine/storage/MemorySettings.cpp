/*
 * Stores settings in one map whose entries hold an int, a float or a string. A write replaces the
 * old entry, type included, and the typed reads go through SettingOr, which falls back to the
 * caller's default.
 */
#include "engine/storage/MemorySettings.h"

namespace engine {

bool MemorySettings::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

int MemorySettings::GetInt(std::string_view key, int defaultValue) const {
  // Types are not converted: after SetFloat("volume", 1), GetInt("volume", 5) gives 5.
  return SettingOr<int>(values_, key, defaultValue);
}

float MemorySettings::GetFloat(std::string_view key, float defaultValue) const {
  return SettingOr<float>(values_, key, defaultValue);
}

std::string MemorySettings::GetString(std::string_view key, std::string defaultValue) const {
  return SettingOr<std::string>(values_, key, std::move(defaultValue));
}

void MemorySettings::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
}

void MemorySettings::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
}

void MemorySettings::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

void MemorySettings::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting a key that is not there does nothing.
  if (it != values_.end()) values_.erase(it);
}

void MemorySettings::DeleteAll() { values_.clear(); }

}  // namespace engine
