#include "foundation/tables/AppConfigs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::string Quoted(std::string_view text) { return "'" + engine::Printable(text) + "'"; }

// A whole number with an optional sign; from_chars alone takes no '+'.
template <class Int>
std::string ConvertWhole(std::string_view text, Int& out) {
  std::string_view s = Trim(text);
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  Int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) return Quoted(text) + " is out of range";
  if (ec != std::errc() || end != s.data() + s.size() || s.empty())
    return Quoted(text) + " is not a whole number";
  out = value;
  return {};
}

}  // namespace

void AppConfigs::Init() {
  if (!AttachToConfigs()) return;
  _configs.Set("UseGameBackend", "TRUE");
}

void AppConfigs::LoadFromCSV(const CSVFile& file) {
  OverwriteRows(
      file, [this](const std::string& key) { return _configs.Find(key); },
      [&file](int line, std::string& value, const std::string&) {
        value = file.GetString(line, "Value", "");
      },
      {.keyColumn = "Key"});
}

std::optional<std::string> AppConfigs::GetString(std::string_view key) const {
  const std::string* value = _configs.Find(key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::string AppConfigs::Convert(std::string_view text, bool& out) {
  std::string s(Trim(text));
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (s != "true" && s != "false") return Quoted(text) + " is not true or false";
  out = s == "true";
  return {};
}

std::string AppConfigs::Convert(std::string_view text, int& out) { return ConvertWhole(text, out); }

std::string AppConfigs::Convert(std::string_view text, long long& out) {
  return ConvertWhole(text, out);
}

std::string AppConfigs::Convert(std::string_view text, float& out) {
  if (!CSVFile::TryParseFloat(text, out)) return Quoted(text) + " is not a number";
  return {};
}

std::string AppConfigs::Convert(std::string_view text, double& out) {
  std::string_view s = Trim(text);
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      return Quoted(text) + " is not a number";
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(value))
    return Quoted(text) + " is not a number";
  out = value;
  return {};
}

std::string AppConfigs::Convert(std::string_view text, std::string& out) {
  out = std::string(text);
  return {};
}
