#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Integers, floats and texts by key. A key holds one type at a time: writing another type replaces
// it, and reading it as a different type gives the default. Writes are visible at once to reads;
// `Save` makes every write so far durable. Not thread-safe: the game touches settings from the main
// thread only.
class StoredSettings {
 public:
  virtual ~StoredSettings() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string defaultValue = "") const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // True once every write so far is durable; false (with a logged reason) when it could not be
  // stored, in which case the writes stay pending for the next Save.
  virtual bool Save() = 0;
};

// The process-wide store the game reads and writes. Until the app installs its own (normally a
// SqliteSettings) this is a MemorySettings, so tests and tools need no file.
StoredSettings& Settings();

// Replaces the process-wide store; the old one is destroyed (a SqliteSettings commits what is
// pending). Null installs a fresh, empty MemorySettings.
void SetSettings(std::unique_ptr<StoredSettings> settings);

}  // namespace engine
