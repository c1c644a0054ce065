#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/CSVFile.h"
#include "foundation/ConfigColumns.h"
#include "foundation/ConfigTable.h"
#include "foundation/ConfigType.h"
#include "foundation/MonoSingleton.h"
#include "foundation/TypeName.h"

// How the override walk treats the data rows of a table text.
struct ConfigOverrideRules {
  // The column naming the row.
  const char* keyColumn = "Id";
  // An id the table lacks logs "[<kind>] failed to overwrite <id>"; some tables skip it silently.
  bool reportUnknown = true;
  // A data row whose id an earlier data row of the same text named (a duplicate in a downloaded
  // sheet) still overwrites, so the later row wins; it is reported. Off for tables whose override
  // changes nothing.
  bool reportRepeats = true;
};

// What the override chain needs of any table, whatever its rows: its kind and its text reader.
class ConfigsBase {
 public:
  virtual ~ConfigsBase() = default;

  virtual ::ConfigType ConfigType() const = 0;
  // The base ignores overrides.
  virtual void LoadFromCSV(const CSVFile& file);

  // Parses data and passes the table to LoadFromCSV; an empty text only gets the reader's warning.
  void LoadFromText(std::string_view data);

 protected:
  // The one override walk of every table: each data row names a row by its key column; find(id)
  // gives the row or null (an empty id never matches), and apply(line, row, id) overwrites a
  // row found. Rows are never added, so the table order stays that of the built-in rows.
  template <class Find, class Apply>
  void OverwriteRows(const CSVFile& file, Find&& find, Apply&& apply,
                     ConfigOverrideRules rules = {}) const;

  // The walk over a keyed table with a column list (ConfigColumns.h): a row found takes every
  // overridable column, in list order.
  template <class Row, class Columns>
  void OverwriteColumns(const CSVFile& file, ConfigTable<Row>& rows, const Columns& columns,
                        ConfigOverrideRules rules = {}) const;
};

// Base of every configuration table singleton. A table fills its built-in rows in Init() and
// may take an override from tab-separated text (LoadFromText -> LoadFromCSV), keyed by row id.
//
// Tables live under the scene object "Configs", which App creates before any table. A table's
// Init() starts with the base placement and stops when it fails:
//
//   void Init() override {
//     if (!AttachToConfigs()) return;
//     ... built-in rows ...
//   }
//
// Inside a table the member ConfigType() hides the enumeration's name: write ::ConfigType there.
template <class T>
class Configs : public MonoSingleton<T>, public ConfigsBase {
 public:
  void Init() override { AttachToConfigs(); }

  // Reports a changed value; nothing when there was no old value or it is unchanged.
  static void LogDiff(const std::optional<std::string>& oldValue,
                      const std::optional<std::string>& newValue);

 protected:
  // Moves this table's object under "Configs". Without that object the table cannot be placed:
  // logs an error and returns false, and the table must leave its rows out.
  bool AttachToConfigs();
};

template <class Find, class Apply>
void ConfigsBase::OverwriteRows(const CSVFile& file, Find&& find, Apply&& apply,
                                ConfigOverrideRules rules) const {
  std::unordered_set<std::string> applied;
  for (int line = 0; line < file.EntriesCount(); ++line) {
    const std::string id = file.GetString(line, rules.keyColumn, "");
    auto* row = id.empty() ? nullptr : find(id);
    if (!row) {
      if (rules.reportUnknown)
        engine::Log::Warning("[" + ToString(ConfigType()) + "] failed to overwrite " + id);
      continue;
    }
    if (!applied.insert(id).second && rules.reportRepeats)
      engine::Log::Warning("[" + ToString(ConfigType()) + "] Duplicate row '" + id +
                           "' in the table text: the later row replaces the earlier one");
    apply(line, *row, id);
  }
}

template <class Row, class Columns>
void ConfigsBase::OverwriteColumns(const CSVFile& file, ConfigTable<Row>& rows,
                                   const Columns& columns, ConfigOverrideRules rules) const {
  OverwriteRows(
      file, [&rows](const std::string& id) { return rows.Find(id); },
      [&](int line, Row& row, const std::string& id) {
        columns.Read(ColumnCell{file, line, ConfigType(), id}, row);
      },
      rules);
}

template <class T>
void Configs<T>::LogDiff(const std::optional<std::string>& oldValue,
                         const std::optional<std::string>& newValue) {
  if (!oldValue || oldValue == newValue) return;
  engine::Log::Info("<color=blue>New Value detected! Old value = [" + *oldValue +
                    "], new value = [" + newValue.value_or("") + "]</color>");
}

template <class T>
bool Configs<T>::AttachToConfigs() {
  MonoSingleton<T>::Init();
  engine::Object* parent = engine::Object::FindActive("Configs");
  if (!parent) {
    engine::Log::Error("Failed to place '" + TypeName<T>() + "' under 'Configs': no such object");
    return false;
  }
  this->gameObject().SetParent(parent);
  return true;
}
