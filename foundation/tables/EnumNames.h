#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Reads an enumeration value from a table text: a value name in any letter case, or a decimal
// number, white space around ignored; names separated by commas combine their values. The
// result must be one of the defined values, else the default stands (no message: tables hold
// empty cells on purpose). Each enumeration lists its names in value order, starting at first.
namespace enum_names {

inline std::string_view TrimSpace(std::string_view s) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// One piece: a name or a decimal number.
template <size_t N>
std::optional<int64_t> ReadPiece(std::string_view piece,
                                 const std::array<std::string_view, N>& names, int first) {
  piece = TrimSpace(piece);
  if (piece.empty()) return std::nullopt;
  for (size_t i = 0; i < N; ++i)
    if (EqualsNoCase(piece, names[i])) return first + static_cast<int64_t>(i);
  bool negative = false;
  size_t at = 0;
  if (piece[0] == '-' || piece[0] == '+') {
    negative = piece[0] == '-';
    at = 1;
  }
  if (at == piece.size()) return std::nullopt;
  int64_t value = 0;
  for (; at < piece.size(); ++at) {
    if (piece[at] < '0' || piece[at] > '9') return std::nullopt;
    value = value * 10 + (piece[at] - '0');
    if (value > INT32_MAX) return std::nullopt;
  }
  return negative ? -value : value;
}

template <class E, size_t N>
E Parse(std::string_view text, const std::array<std::string_view, N>& names, E defaultValue,
        int first = 0) {
  if (TrimSpace(text).empty()) return defaultValue;
  int64_t combined = 0;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const auto piece =
        ReadPiece(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start),
                  names, first);
    if (!piece) return defaultValue;
    combined |= *piece;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (combined < first || combined >= first + static_cast<int64_t>(N)) return defaultValue;
  return static_cast<E>(combined);
}

}  // namespace enum_names
