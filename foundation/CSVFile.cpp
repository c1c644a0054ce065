/*
 * Parse cuts the text into lines and cells, keeps the header names in a map from name to column
 * index and copies the data cells into rows of strings. A getter first resolves its column with
 * Column, then fetches the text with Cell, and converts it last. A missing column is logged, while
 * a missing cell comes back as null and leads to the getter's default. GetFloat and GetInt share
 * ReadNumber, which relies on TryParseFloat.
 */
#include "foundation/CSVFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Gives one piece more than there are separators, empty ones included: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty piece. The result therefore has at least one element. The
// pieces are views and must not outlive s.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// Folds ASCII letters only, so the device's locale has no say. The sizes are compared first
// because std::equal reads as many characters of b as a has.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
         });
}

}  // namespace

CSVFile CSVFile::FromResource(std::string_view path) {
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  // The view points into text, which lives until the return; Parse copies what it keeps, so the
  // table does not depend on it.
  return CSVFile(text ? std::string_view(*text) : std::string_view());
}

void CSVFile::Parse(std::string_view data) {
  // A re-parse replaces everything, so a failed one must not leave the earlier table readable.
  _headersIndex.clear();
  _data.clear();
  Version_.clear();
  if (data.empty()) {
    engine::Log::Warning("CSVFile Parse failed. data is null or empty");
    return;
  }
  const std::vector<std::string_view> lines = Split(data, '\n');
  _data.assign(lines.size() - 1, {});
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string_view> cells = Split(lines[i], '\t');
    Version_ = "undefined";
    if (i == 0) {
      for (size_t j = 0; j < cells.size(); ++j) {
        std::string name(cells[j]);
        // In a text with CRLF line ends the last header would otherwise keep its carriage return
        // and no lookup by name would find it.
        std::erase(name, '\r');
        _headersIndex[std::move(name)] =
            static_cast<int>(j);  // a repeated name: the later column wins
      }
    } else {
      _data[i - 1].assign(cells.begin(), cells.end());
    }
  }
}

int CSVFile::Column(std::string_view key) const {
  const auto it = _headersIndex.find(key);
  return it == _headersIndex.end() ? -1 : it->second;
}

// The pointer refers into the table and holds only until the next Parse.
const std::string* CSVFile::Cell(int line, int column) const {
  if (line < 0 || line >= EntriesCount() || column < 0) return nullptr;
  const auto& row = _data[static_cast<size_t>(line)];
  return static_cast<size_t>(column) < row.size() ? &row[static_cast<size_t>(column)] : nullptr;
}

std::string CSVFile::GetString(int line, std::string_view key, std::string defaultValue) const {
  const int column = Column(key);
  if (column < 0) {
    engine::Log::Warning("CSVReader.GetString() can't find header : " + std::string(key));
    return defaultValue;
  }
  const std::string* cell = Cell(line, column);
  return cell && !cell->empty() ? *cell : defaultValue;
}

// Writes out only on success, so a caller's value survives a refused text.
bool CSVFile::TryParseFloat(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  if (s.empty()) return false;
  // from_chars takes no '+' and would read "inf"/"nan"; neither belongs in a table.
  if (s.front() == '+') {
    s.remove_prefix(1);
    // Without this, "+-5" would lose its plus and be read as -5.
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
  }
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      return false;
  float value = 0;
  auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // A number may not fit a float and still fit a double. "1e-50" is read again as a double and
  // narrows to 0, which is accepted; "1e39" becomes infinite and is refused; "1e400" does not fit
  // a double either and fails here.
  if (ec == std::errc::result_out_of_range) {
    double wide = 0;
    auto [wideEnd, wideEc] =
        std::from_chars(s.data(), s.data() + s.size(), wide, std::chars_format::general);
    if (wideEc != std::errc() || wideEnd != s.data() + s.size()) return false;
    value = static_cast<float>(
        wide);  // a tiny value narrows towards 0; a huge one to infinity, refused below
    end = wideEnd;
    ec = std::errc();
  }
  // The whole text has to be used up: "1.2.3" stops at the second point and is refused.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool CSVFile::ReadNumber(int line, std::string_view key, float& out) const {
  const int column = Column(key);
  if (column < 0) {
    engine::Log::Warning("CSVReader.GetFloat() can't find header : " + std::string(key));
    return false;
  }
  const std::string* cell = Cell(line, column);
  return cell && TryParseFloat(*cell, out);
}

float CSVFile::GetFloat(int line, std::string_view key, float defaultValue) const {
  float value = 0;
  return ReadNumber(line, key, value) ? value : defaultValue;
}

int CSVFile::GetInt(int line, std::string_view key, int defaultValue) const {
  float value = 0;
  if (!ReadNumber(line, key, value)) return defaultValue;
  // Beyond the int range a cast would be undefined; the nearest end of the range stands in.
  if (value >= 2147483648.0f) return INT_MAX;
  // The comparison is strict because -2147483648 is itself a valid int and exact as a float.
  // INT_MAX has no exact float, so the upper test uses the next power of two with >=.
  if (value < -2147483648.0f) return INT_MIN;
  return engine::Mathf::RoundToInt(value);
}

bool CSVFile::GetBool(int line, std::string_view key, bool defaultValue) const {
  const int column = Column(key);
  if (column < 0) {
    engine::Log::Warning("CSVReader.GetBool() can't find header : " + std::string(key));
    return defaultValue;
  }
  const std::string* cell = Cell(line, column);
  const std::string_view text = cell ? Trim(*cell) : std::string_view();
  // Only these two words count, in either case. Anything else, such as "1" or an empty cell, logs
  // a warning and gives the default.
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  engine::Log::Warning("CSVReader.GetBool() unexpected type.");
  return defaultValue;
}

std::vector<std::string> CSVFile::GetListString(int line, std::string_view key) const {
  const int column = Column(key);
  if (column < 0) {
    engine::Log::Warning("CSVReader.GetListString() can't find header : " + std::string(key));
    return {};
  }
  std::vector<std::string> pieces;
  const std::string* cell = Cell(line, column);
  if (!cell || cell->empty()) return pieces;
  // The pieces are views into the cell, so each one kept is copied into a string of its own.
  for (std::string_view piece : Split(*cell, ','))
    if (!piece.empty()) pieces.emplace_back(piece);
  return pieces;
}
