#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/SettingValue.h"
#include "engine/storage/StoredSettings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Stored settings in one SQLite file (WAL journal). The whole file is read into memory on open;
// writes go to memory and are remembered as pending, and Save commits all of them in ONE
// transaction with synchronous=FULL, so once Save returns true they survive a killed process or a
// power cut. Destruction and Close commit too. Keys and values only ever reach SQLite as bound
// parameters. Folders this store creates are 0700 and the file is 0600: the profile lives there.
//
// Only a file that opens and then fails its integrity or schema check (garbage, not a database,
// damaged pages, a foreign schema, a settings table without the columns key, kind and value) is
// damaged: it is renamed to "<name>.corrupt-<n>" with a warning and a new store is started in its
// place. Extra columns, as a newer version may add, are left alone. A row whose value does not fit
// its kind is moved, on open, to the text setting "<key>.bad" (".bad-2", ... when taken).
//
// A file that cannot be opened for another reason (no permission, out of file descriptors, a
// folder that cannot be searched) is never moved: it is opened read-only when that works (a
// read-only folder), its values loaded and a warning given that nothing can be saved this
// session; otherwise the store runs on memory only for this session. Save reports false in both
// cases. It never throws.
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
  // True while a file is open for writing, false when running in memory only (read-only included).
  bool IsPersistent() const { return db_ != nullptr; }
  // True when the values were loaded from a file that could only be opened read-only.
  bool IsReadOnly() const { return readOnly_; }

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  enum class Mode { ReadWrite, ReadOnly, Immutable };
  // A row whose value does not fit its kind, as text.
  struct Mismatch {
    std::string key;
    int kind;
    std::string text;
  };

  void Open();
  OpenResult TryOpen(Mode mode, std::string& reason);
  std::optional<std::string> CheckSchema(bool& fresh);
  // The SQLite code and why, when the rows cannot be read.
  std::optional<std::pair<int, std::string>> LoadAll(bool keepMismatches);
  void KeepMismatchesAside();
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
  bool readOnly_ = false;
  std::vector<Mismatch> mismatches_;     // found by the last LoadAll
  std::vector<std::string> loadedKeys_;  // every key of the file, mismatched ones included
};

}  // namespace engine
