#pragma once

#include <cfloat>
#include <climits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/ConfigType.h"

// A table's columns, declared once as a list of {column name, member, reader}:
//
//   constexpr auto kColumns = Columns<HeroConfig>(
//       Column("Id", &HeroConfig::Id, column::Key{}),
//       Column("HpMaxBase", &HeroConfig::HpMaxBase, column::Int{}),
//       ...);
//
// The list's order is the order in which an override reads a data row's cells (so the order of
// the reader's "can't find header" warnings) and the order of a built-in row's values
// (kColumns.Make("hero00", 60, ...)). Adding a column is one entry here plus its value in each
// built-in row; the row build and the override follow.

// The data row an override reads, and what its warnings name.
struct ColumnCell {
  const CSVFile& file;
  int line;
  ::ConfigType kind;
  std::string_view id;
};

// Readers: how an override reads one column's cell, with the default an empty or unreadable cell
// gives (the getters' rule: an empty cell sets the default, not the built-in value).
namespace column {

// The row's id. The override walk reads it to find the row; it is never rewritten.
struct Key {};
// Built in only: an override leaves the value as it is.
struct Kept {};

struct Text {
  const char* fallback = "";
  std::string Read(const ColumnCell& at, const char* name) const {
    return at.file.GetString(at.line, name, fallback);
  }
};

// A cell outside [min, max] reads as the default, with a warning naming the table, the column,
// the row and the value: a negative price never enters a table.
struct Int {
  int fallback = 0;
  int min = INT_MIN;
  int max = INT_MAX;
  int Read(const ColumnCell& at, const char* name) const;
};

struct Float {
  float fallback = 0;
  float min = -FLT_MAX;
  float max = FLT_MAX;
  float Read(const ColumnCell& at, const char* name) const;
};

// The cell split at commas, empty pieces dropped.
struct List {
  std::vector<std::string> Read(const ColumnCell& at, const char* name) const {
    return at.file.GetListString(at.line, name);
  }
};

// An enumeration by name (or number), through the enumeration's own parser.
template <class E>
struct Enum {
  E (*parse)(std::string_view text, E fallback);
  E fallback;
  E Read(const ColumnCell& at, const char* name) const {
    return parse(at.file.GetString(at.line, name, ""), fallback);
  }
};

}  // namespace column

// One column: its name (the header an override reads), the row member it fills and its reader.
template <class Row, class T, class Reader>
struct ColumnOf {
  using RowType = Row;
  using Value = T;
  const char* name;
  T Row::*member;
  Reader reader;
};

template <class Row, class T, class Reader>
constexpr ColumnOf<Row, T, Reader> Column(const char* name, T Row::*member, Reader reader) {
  return {name, member, reader};
}

template <class Row, class... Cols>
class ColumnList final {
  static_assert((std::is_same_v<typename Cols::RowType, Row> && ...),
                "every column of a list belongs to its row type");

 public:
  constexpr explicit ColumnList(Cols... cols) : _cols(cols...) {}

  // A built-in row: one value per column, in list order; members outside the list keep the row
  // type's defaults.
  Row Make(typename Cols::Value... values) const {
    Row row{};
    [&]<size_t... I>(std::index_sequence<I...>) {
      ((row.*(std::get<I>(_cols).member) = std::move(values)), ...);
    }
    (std::index_sequence_for<Cols...>{});
    return row;
  }

  // Overwrites row from the data row at, column by column in list order; key and kept columns
  // stay as they are.
  void Read(const ColumnCell& at, Row& row) const {
    std::apply([&](const auto&... col) { (ReadOne(at, row, col), ...); }, _cols);
  }

  static constexpr size_t size() { return sizeof...(Cols); }

 private:
  template <class Col>
  static void ReadOne(const ColumnCell& at, Row& row, const Col& col) {
    using Reader = decltype(col.reader);
    if constexpr (!std::is_same_v<Reader, column::Key> && !std::is_same_v<Reader, column::Kept>)
      row.*(col.member) = col.reader.Read(at, col.name);
  }

  std::tuple<Cols...> _cols;
};

template <class Row, class... Cols>
constexpr ColumnList<Row, Cols...> Columns(Cols... cols) {
  return ColumnList<Row, Cols...>(cols...);
}
