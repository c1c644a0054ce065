/*
 * Turns colour text into a Color, either from hex digits after '#' or from a small table of names.
 * Both routes write the result only once the whole text has matched, so a failed parse leaves the
 * caller's colour as it was.
 */
#include "engine/ui/UiTypes.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Gives 0 to 15 for a digit in either case, or -1, which the parser takes as a reason to reject
// the text.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& out) {
  if (text.empty()) return false;
  if (text[0] == '#') {
    const std::string_view h = text.substr(1);
    int v[8];
    // Stops at eight digits to stay inside v; longer text is then refused by the switch on its
    // full length.
    for (size_t i = 0; i < h.size() && i < 8; ++i)
      if ((v[i] = Hex(h[i])) < 0) return false;
    auto pair = [&](size_t i) { return (v[i] * 16 + v[i + 1]) / 255.0f; };
    // A single digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as the pair "88".
    auto single = [&](size_t i) { return (v[i] * 17) / 255.0f; };
    switch (h.size()) {
      case 3:
        out = {single(0), single(1), single(2), 1};
        return true;
      case 4:
        out = {single(0), single(1), single(2), single(3)};
        return true;
      case 6:
        out = {pair(0), pair(2), pair(4), 1};
        return true;
      case 8:
        out = {pair(0), pair(2), pair(4), pair(6)};
        return true;
      default:
        return false;
    }
  }
  static const std::array<std::pair<std::string_view, Color>, 8> kNames{{
      {"black", {0, 0, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"green", {0, 1, 0, 1}},
      {"orange", {1, 128 / 255.0f, 0, 1}},
      {"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
      {"red", {1, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"yellow", {1, 1, 0, 1}},
  }};
  for (const auto& [name, color] : kNames)
    if (EqualsIgnoreCase(name, text)) {
      out = color;
      return true;
    }
  return false;
}

}  // namespace engine
