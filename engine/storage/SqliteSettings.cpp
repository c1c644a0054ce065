#include "engine/storage/SqliteSettings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Value kinds as written to the file; they match SettingValue's alternatives.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

std::string ErrorText(sqlite3* db, int rc) {
  if (db != nullptr && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

// Codes that say the file opened but its content is no usable store. Everything else (cannot
// open, no permission, no descriptors, I/O trouble, busy) says only that we cannot get at a file
// that may be perfectly good, so it must never be moved aside for that.
bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

// A "file:" URI of path with the query appended; the characters a URI gives a meaning are escaped.
std::string FileUri(const std::filesystem::path& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f || c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", u);
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// Makes every missing folder of the path, each 0700 whatever the umask.
bool CreateFolders(const std::filesystem::path& folder, std::string& reason) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (part == partial.root_path() || part.empty()) continue;
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(partial, ec);
    if (std::filesystem::is_directory(st)) continue;
    if (std::filesystem::exists(st)) {
      reason = "'" + partial.string() + "' is not a folder";
      return false;
    }
    if (ec && ec != std::errc::no_such_file_or_directory) {
      reason = ec.message();
      return false;
    }
    if (::mkdir(partial.c_str(), 0700) != 0) {
      if (errno == EEXIST && std::filesystem::is_directory(partial, ec)) continue;
      reason = std::strerror(errno);
      return false;
    }
    ::chmod(partial.c_str(), 0700);
  }
  return true;
}

// Creates an empty file readable and writable by its owner only. SQLite would make it 0644, and
// its -wal and -shm files take the mode of the database file.
bool CreateOwnerOnlyFile(const std::filesystem::path& path, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return true;
    reason = std::strerror(errno);
    return false;
  }
  ::fchmod(fd, 0600);
  ::close(fd);
  return true;
}

// A store written by an older build may be 0644: nobody else has to read the player's data.
void RestrictToOwner(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path p = file;
    p += suffix;
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
      ::chmod(p.c_str(), st.st_mode & 0700);
  }
}

// A value SQLite holds, as text without loss.
std::string ValueText(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_FLOAT: {
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", sqlite3_column_double(stmt, column));
      return text;
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
      const int size = sqlite3_column_bytes(stmt, column);
      return data ? std::string(data, static_cast<size_t>(size)) : std::string();
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      const int size = sqlite3_column_bytes(stmt, column);
      return text ? std::string(text, static_cast<size_t>(size)) : std::string();
    }
  }
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int size = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs one statement that returns no rows we need.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

SqliteSettings::SqliteSettings(std::string_view app, std::filesystem::path folder,
                               std::string_view fileName) {
  if (folder.empty()) folder = DefaultFolder(app);
  if (folder.empty()) {
    Log::Error("Failed to locate settings folder for '" + std::string(app) +
               "': neither XDG_DATA_HOME nor HOME is set; settings are kept in memory only");
    return;
  }
  path_ = folder / std::string(fileName);
  std::string reason;
  if (!CreateFolders(folder, reason)) {
    Log::Error("Failed to create folder '" + folder.string() + "': " + reason +
               "; settings are kept in memory only");
    return;
  }
  Open();
}

SqliteSettings::~SqliteSettings() { Close(); }

std::filesystem::path SqliteSettings::DefaultFolder(std::string_view app) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / std::string(app);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0')
    return std::filesystem::path(home) / ".local" / "share" / std::string(app);
  return {};
}

void SqliteSettings::Open() {
  std::string reason;
  OpenResult result = TryOpen(Mode::ReadWrite, reason);
  if (result == OpenResult::Damaged) {
    std::filesystem::path aside;
    std::string moveReason;
    if (!MoveAside(aside, moveReason)) {
      values_.clear();
      Log::Error("Failed to open settings '" + path_.string() + "': " + reason +
                 "; and failed to move it aside: " + moveReason +
                 "; settings are kept in memory only");
      return;
    }
    Log::Warning("Failed to open settings '" + path_.string() + "': " + reason + "; moved it to '" +
                 aside.string() + "' and started a new store");
    result = TryOpen(Mode::ReadWrite, reason);
  }
  if (result == OpenResult::Ok) {
    RestrictToOwner(path_);
    KeepMismatchesAside();
    return;
  }
  // Not damage: the file may be perfectly good and only out of reach for now. It stays where it
  // is; what can be read is used. Immutable is the last resort of a read-only folder, where
  // SQLite cannot make the WAL index a read-only open needs.
  std::string readReason;
  if (TryOpen(Mode::ReadOnly, readReason) == OpenResult::Ok ||
      TryOpen(Mode::Immutable, readReason) == OpenResult::Ok) {
    CloseHandle();
    readOnly_ = true;
    Log::Warning("Failed to open settings '" + path_.string() + "' for writing: " + reason +
                 "; loaded it read-only, so progress can't be saved this session");
    return;
  }
  values_.clear();
  Log::Warning("Failed to open settings '" + path_.string() + "': " + reason +
               "; the file is left as it is and settings are kept in memory only this session");
}

SqliteSettings::OpenResult SqliteSettings::TryOpen(Mode mode, std::string& reason) {
  values_.clear();
  mismatches_.clear();
  loadedKeys_.clear();
  const bool writable = mode == Mode::ReadWrite;
  std::error_code ec;
  const bool existed = std::filesystem::exists(path_, ec);
  if (ec) {
    reason = "cannot look the file up: " + ec.message();
    return OpenResult::Failed;
  }
  if (!existed && !writable) {
    reason = "there is no file";
    return OpenResult::Failed;
  }
  if (!existed && !CreateOwnerOnlyFile(path_, reason)) return OpenResult::Failed;

  int rc = SQLITE_OK;
  if (mode == Mode::ReadWrite) {
    rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  } else {
    const std::string uri = FileUri(path_, mode == Mode::ReadOnly ? "mode=ro" : "immutable=1");
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  auto fail = [&](int code, std::string why) {
    reason = std::move(why);
    CloseHandle();
    return existed && IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc, ErrorText(db_, rc));
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  // A file we may not write (mode 0444) opens read-only without a word; it is no writable store.
  if (writable && sqlite3_db_readonly(db_, "main") == 1)
    return fail(SQLITE_READONLY, "the file is read-only");

  // Only read until the file is known to be ours: a foreign or damaged file is moved aside
  // untouched. The first statement is the first read of the header, so a garbage file shows up
  // here.
  {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(check);
      if (rc == SQLITE_ROW) verdict = ColumnText(check, 0);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc, ErrorText(db_, rc));
    if (verdict != "ok") {
      for (char& c : verdict)
        if (c == '\n') c = ' ';
      if (verdict.size() > 200) verdict.resize(200);
      return fail(SQLITE_CORRUPT, "integrity check failed: " + verdict);
    }
  }

  bool fresh = false;
  if (std::optional<std::string> bad = CheckSchema(fresh)) return fail(SQLITE_FORMAT, *bad);

  if (writable) {
    rc = Exec(db_, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = Exec(db_, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK && fresh) rc = Exec(db_, kCreateTable);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db_, rc));

    rc = sqlite3_prepare_v2(db_,
                            "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)",
                            -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &delete_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db_, rc));
  }

  if (!fresh)
    if (auto bad = LoadAll(writable)) return fail(bad->first, bad->second);
  return OpenResult::Ok;
}

// An empty file is fresh and gets our table later; a file without our table and its three columns
// is somebody else's data or a damaged store. More columns than ours are a newer version's.
std::optional<std::string> SqliteSettings::CheckSchema(bool& fresh) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &stmt,
                              nullptr);
  std::set<std::string> tables;
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) tables.insert(ColumnText(stmt, 0));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return "cannot read schema: " + ErrorText(db_, rc);

  fresh = tables.empty();
  if (fresh) return std::nullopt;
  if (tables.count("settings") == 0) return "unexpected schema: no settings table";

  std::set<std::string> columns;
  rc =
      sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('settings')", -1, &stmt, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) columns.insert(ColumnText(stmt, 0));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return "cannot read schema: " + ErrorText(db_, rc);
  for (const char* needed : {"key", "kind", "value"})
    if (columns.count(needed) == 0)
      return std::string("unexpected schema: the settings table has no column '") + needed + "'";
  return std::nullopt;
}

// A row that does not fit its kind must not cost the rest, nor be lost: it is remembered (when
// the file may be written, to be moved aside) or skipped with a warning (read-only).
std::optional<std::pair<int, std::string>> SqliteSettings::LoadAll(bool keepMismatches) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &stmt, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::string key = ColumnText(stmt, 0);
      const int kind = sqlite3_column_int(stmt, 1);
      const int type = sqlite3_column_type(stmt, 2);
      std::optional<SettingValue> value;
      if (kind == kKindInt && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
          value = static_cast<int>(v);
      } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        value = static_cast<float>(sqlite3_column_double(stmt, 2));
      } else if (kind == kKindFloat && type == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores a bound NaN as NULL
      } else if (kind == kKindString && type == SQLITE_TEXT) {
        value = ColumnText(stmt, 2);
      }
      loadedKeys_.push_back(key);
      if (value) {
        values_.insert_or_assign(std::move(key), std::move(*value));
      } else if (keepMismatches) {
        mismatches_.push_back({std::move(key), kind, ValueText(stmt, 2)});
      } else {
        Log::Warning("Failed to read setting '" + Printable(key) +
                     "': stored value does not match its kind " + std::to_string(kind));
      }
    }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    return std::make_pair(rc, "cannot read settings: " + ErrorText(db_, rc));
  }
  return std::nullopt;
}

// Each mismatched row becomes the text setting "<key>.bad" (or ".bad-2", ... when the file holds
// that key), committed at once, so the next write of the key cannot destroy the old value.
void SqliteSettings::KeepMismatchesAside() {
  if (mismatches_.empty()) return;
  std::set<std::string, std::less<>> taken(loadedKeys_.begin(), loadedKeys_.end());
  for (Mismatch& row : mismatches_) {
    std::string aside = row.key + ".bad";
    for (int n = 2; taken.count(aside) != 0; ++n) aside = row.key + ".bad-" + std::to_string(n);
    taken.insert(aside);
    Log::Warning("Failed to read setting '" + Printable(row.key) +
                 "': stored value does not match its kind " + std::to_string(row.kind) +
                 "; kept it as '" + Printable(aside) + "'");
    pending_.insert_or_assign(row.key, std::nullopt);
    Put(aside, std::move(row.text));
  }
  mismatches_.clear();
  Save();
}

void SqliteSettings::CloseHandle() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = nullptr;
  delete_ = nullptr;
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteSettings::MoveAside(std::filesystem::path& aside, std::string& reason) const {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path candidate = path_;
    candidate += ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(candidate, ec)) continue;
    std::filesystem::rename(path_, candidate, ec);
    if (ec) {
      reason = ec.message();
      return false;
    }
    // The journal files belong to the bad file, not to the store that replaces it.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path from = path_;
      from += suffix;
      std::filesystem::path to = candidate;
      to += suffix;
      if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
      if (ec) std::filesystem::remove(from, ec);
    }
    aside = candidate;
    return true;
  }
  reason = "too many moved-aside files";
  return false;
}

bool SqliteSettings::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

int SqliteSettings::GetInt(std::string_view key, int defaultValue) const {
  return SettingOr<int>(values_, key, defaultValue);
}

float SqliteSettings::GetFloat(std::string_view key, float defaultValue) const {
  return SettingOr<float>(values_, key, defaultValue);
}

std::string SqliteSettings::GetString(std::string_view key, std::string defaultValue) const {
  return SettingOr<std::string>(values_, key, std::move(defaultValue));
}

void SqliteSettings::Put(std::string_view key, SettingValue value) {
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void SqliteSettings::SetInt(std::string_view key, int value) { Put(key, value); }
void SqliteSettings::SetFloat(std::string_view key, float value) { Put(key, value); }
void SqliteSettings::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void SqliteSettings::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteSettings::DeleteAll() {
  values_.clear();
  pending_.clear();
  pendingDeleteAll_ = true;
}

bool SqliteSettings::Save() {
  if (pending_.empty() && !pendingDeleteAll_) return true;
  // A read-only session said at start that nothing can be saved; it does not repeat it.
  if (db_ == nullptr && readOnly_) return false;
  if (db_ == nullptr) {
    Log::Warning("Failed to save settings '" + path_.string() + "': no settings file is open");
    return false;
  }
  std::string failure;
  auto check = [&](int rc, int expected) {
    if (rc != expected && failure.empty()) failure = ErrorText(db_, rc);
    return failure.empty();
  };
  if (check(Exec(db_, "BEGIN IMMEDIATE"), SQLITE_OK)) {
    if (pendingDeleteAll_) check(Exec(db_, "DELETE FROM settings"), SQLITE_OK);
    for (auto it = pending_.begin(); failure.empty() && it != pending_.end(); ++it) {
      const auto& [key, value] = *it;
      sqlite3_stmt* stmt = value ? upsert_ : delete_;
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      check(BindText(stmt, 1, key), SQLITE_OK);
      if (value) {
        check(sqlite3_bind_int(stmt, 2, static_cast<int>(value->index())), SQLITE_OK);
        if (const int* i = std::get_if<int>(&*value)) {
          check(sqlite3_bind_int(stmt, 3, *i), SQLITE_OK);
        } else if (const float* f = std::get_if<float>(&*value)) {
          check(sqlite3_bind_double(stmt, 3, static_cast<double>(*f)), SQLITE_OK);
        } else {
          check(BindText(stmt, 3, std::get<std::string>(*value)), SQLITE_OK);
        }
      }
      if (failure.empty()) check(sqlite3_step(stmt), SQLITE_DONE);
      sqlite3_reset(stmt);
    }
    if (failure.empty()) check(Exec(db_, "COMMIT"), SQLITE_OK);
    if (!failure.empty()) Exec(db_, "ROLLBACK");
  }
  if (!failure.empty()) {
    Log::Warning("Failed to save settings '" + path_.string() + "': " + failure);
    return false;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  return true;
}

void SqliteSettings::Close() {
  if (db_ == nullptr) return;
  Save();
  CloseHandle();
}

}  // namespace engine
