#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Reader of the game's tab-separated tables: rows end at line feeds, cells at tabs, row 0 names
// the columns. There is no quoting. Header names lose their carriage returns; data cells keep
// them (the number getters read one as trailing white space, the text getters return it).
//
// Getters address a cell by data row and column name. A cell that its row lacks (a short row,
// the empty last row of a text ending in a line feed, a row number out of range) reads as empty,
// so the getter's default applies. Numbers are read in one fixed format whatever the device:
// "." as decimal point, optional sign and exponent, white space around allowed.
class CSVFile final {
 public:
  CSVFile() = default;
  explicit CSVFile(std::string_view data) { Parse(data); }
  // A table from a text resource ("Configs/promo"); a missing resource gives an invalid table.
  static CSVFile FromResource(std::string_view path);

  // Replaces the table with the parse of data. An empty text logs a warning and leaves the
  // table invalid and without rows.
  void Parse(std::string_view data);

  // Empty until a text was parsed, then "undefined"; the reader never takes one from the text.
  const std::string& Version() const { return Version_; }
  void SetVersion(std::string version) { Version_ = std::move(version); }
  bool IsValid() const { return !Version_.empty(); }
  int EntriesCount() const { return static_cast<int>(_data.size()); }

  std::string GetString(int line, std::string_view key, std::string defaultValue) const;
  float GetFloat(int line, std::string_view key, float defaultValue) const;
  // GetFloat rounded to the nearest integer, halves to even; clamped to the int range.
  int GetInt(int line, std::string_view key, int defaultValue) const;
  bool GetBool(int line, std::string_view key, bool defaultValue) const;
  // The cell split at commas, empty pieces dropped, pieces not trimmed.
  std::vector<std::string> GetListString(int line, std::string_view key) const;

  // Fixed-format number parsing shared with other readers of table texts; false when the text
  // is not one finite number.
  static bool TryParseFloat(std::string_view text, float& out);

 private:
  // Column of key, or -1.
  int Column(std::string_view key) const;
  // The cell, or null when its row lacks it.
  const std::string* Cell(int line, int column) const;
  // Shared by GetFloat and GetInt: the parsed cell, or false (warning logged for a missing column).
  bool ReadNumber(int line, std::string_view key, float& out) const;

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> _headersIndex;
  std::vector<std::vector<std::string>> _data;
  std::string Version_;
};
