#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/MonoSingleton.h"

// A second key-value store beside the profile, kept across scene loads; nothing in the game
// uses it yet. The table is saved as JSON text under "data", with its HMAC-SHA1 (lower-case hex)
// under "hash" and the format version 1 under "version". The MAC's key is the program's
// configuration value kKeySetting (64 printable ASCII characters), which no build carries: while
// it is missing or not such a key nothing is loaded and nothing is saved, with a warning.
class SaveFile final : public MonoSingleton<SaveFile> {
 public:
  static constexpr const char* kDataKey = "data";
  static constexpr const char* kHashKey = "hash";
  static constexpr const char* kVersionKey = "version";
  static constexpr int kVersion = 1;
  static constexpr const char* kKeySetting = "SaveFileKey";
  static constexpr size_t kKeyLength = 64;

  // Keeps the object across scene loads and loads the table: only a non-empty text of version 1
  // whose MAC matches (compared in constant time) is taken, anything else starts empty.
  void Init() override;

  // Stores the value and saves at once.
  void SetData(const std::string& key, const std::string& value);
  void SaveString(const std::string& key, const std::string& value) { SetData(key, value); }
  // The value under key; def when there is none.
  std::string GetData(std::string_view key, std::string def) const;
  std::string LoadString(std::string_view key, std::string def) const {
    return GetData(key, std::move(def));
  }
  // Flushes the stored settings.
  void SaveOnDisk();
  // Deletes every stored setting and destroys the store.
  void Reset();

  const std::map<std::string, std::string, std::less<>>& Table() const { return _table; }

 private:
  void Load();
  void Save();
  // The configured key; empty, with a warning naming what is wrong, when it cannot be used.
  static std::string MacKey(std::string_view doing);

  std::map<std::string, std::string, std::less<>> _table;
};
