#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/storage/SettingValue.h"
#include "engine/storage/StoredSettings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Stored settings in one SQLite file (WAL journal). The whole file is read into memory on open;
// writes go to memory and are remembered as pending, and Save commits all of them in ONE
// transaction with synchronous=FULL, so once Save returns true they survive a killed process or a
// power cut. Destruction and Close commit too. Keys and values only ever reach SQLite as bound
// parameters.
//
// A file that cannot be used (garbage, not a database, damaged, unreadable, a foreign schema) is
// renamed to
// "<name>.corrupt-<n>" with a warning and a new store is started in its place. When no file can be
// used at all (no folder, disk trouble, file locked by another process) the store keeps working in
// memory only and Save reports false; it never throws.
class SqliteSettings final : public StoredSettings {
 public:
  static constexpr const char* kDefaultFileName = "settings.db";

  // Opens or creates <folder>/<fileName>; an empty folder means DefaultFolder(app). Folders are
  // created.
  explicit SqliteSettings(std::string_view app, std::filesystem::path folder = {},
                          std::string_view fileName = kDefaultFileName);
  ~SqliteSettings() override;
  SqliteSettings(const SqliteSettings&) = delete;
  SqliteSettings& operator=(const SqliteSettings&) = delete;

  // $XDG_DATA_HOME/<app> (an absolute XDG_DATA_HOME only, as XDG asks), else
  // $HOME/.local/share/<app>; empty when neither is set.
  static std::filesystem::path DefaultFolder(std::string_view app);

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string defaultValue = "") const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;

  // Commits what is pending and closes the file. Later writes stay in memory; a later Save reports
  // false.
  void Close();

  // The settings file (empty when no folder could be found).
  const std::filesystem::path& path() const { return path_; }
  // True while a file is open, false when running in memory only.
  bool IsPersistent() const { return db_ != nullptr; }

 private:
  enum class OpenResult { Ok, Unusable, Failed };

  void Open();
  OpenResult TryOpen(std::string& reason);
  std::optional<std::string> CheckSchema(bool& fresh);
  std::optional<std::string> LoadAll();
  void CloseHandle();
  bool MoveAside(std::filesystem::path& aside, std::string& reason) const;
  void Put(std::string_view key, SettingValue value);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  SettingMap values_;
  // Key -> value to write, or none to delete. Applied after pendingDeleteAll_.
  std::map<std::string, std::optional<SettingValue>, std::less<>> pending_;
  bool pendingDeleteAll_ = false;
};

}  // namespace engine
