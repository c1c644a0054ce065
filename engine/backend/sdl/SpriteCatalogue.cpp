/*
 * Derives a placeholder's look from nothing but the sprite's path, so no state is kept between
 * calls. Describe takes shape, size, saturation and brightness from the first rule whose prefix
 * fits, hue from the path's hash and, where the rule allows, initials from the last path segment.
 * Sprites under one rule therefore look related and differ mainly in hue and letters.
 */
#include "engine/backend/sdl/SpriteCatalogue.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Figures are round, weapons pointed, UI elements soft-cornered panels; what the game loads
// from elsewhere is a plain square. Glyphs on big stretched panels only clutter, so UI frames
// and worlds carry none.
constexpr PlaceholderRule kRules[] = {
    {"Characters/", PlaceholderShape::Circle, 0.55f, 0.85f, true, 128, 128},
    {"Weapons/", PlaceholderShape::Diamond, 0.70f, 0.90f, true, 128, 128},
    {"UI/InlineSprites", PlaceholderShape::Circle, 0.80f, 0.95f, true, 64, 64},
    {"UI/icon", PlaceholderShape::Circle, 0.75f, 0.95f, true, 96, 96},
    {"UI/", PlaceholderShape::RoundedRect, 0.35f, 0.80f, false, 128, 128},
    {"GameFX/", PlaceholderShape::Circle, 0.60f, 1.00f, false, 64, 64},
    {"World/", PlaceholderShape::Rect, 0.30f, 0.45f, false, 64, 64},
    {"", PlaceholderShape::Rect, 0.50f, 0.80f, true, 128, 128},
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::span<const PlaceholderRule> SpriteCatalogue::rules() { return kRules; }

const PlaceholderRule& SpriteCatalogue::RuleFor(std::string_view path) {
  // Table order decides: "UI/iconCoin" stops at "UI/icon" only because that rule stands before
  // "UI/". The comparison is case-sensitive, and substr shortens itself for paths shorter than the
  // prefix.
  for (const PlaceholderRule& r : kRules)
    if (path.substr(0, r.prefix.size()) == r.prefix) return r;
  return kRules[std::size(kRules) - 1];
}

uint32_t SpriteCatalogue::Hash(std::string_view path) {
  uint32_t h = 2166136261u;
  for (char c : path) {
    // The cast stops a negative char from sign-extending into the upper bits, which would make
    // hashes differ between platforms.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

Color SpriteCatalogue::FromHsv(float hue, float s, float v) {
  // The second fmod brings negative hues into range: -30 becomes 330, so h is 5.5.
  const float h = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
  const float c = v * s;
  const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  // Each case is a 60 degree sector. Hue 30, s 0.5, v 0.8 gives c 0.4, x 0.2 and m 0.4, hence
  // (0.8, 0.6, 0.4).
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

std::string SpriteCatalogue::GlyphFor(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string out;
  char prev = 0;
  for (char c : last) {
    if (out.size() == 2) break;
    const bool word = IsWordChar(c);
    bool starts = false;
    if (word) {
      const bool prevWord = IsWordChar(prev);
      const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
      const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
      const bool prevLower = std::islower(static_cast<unsigned char>(prev)) != 0;
      const bool prevDigit = std::isdigit(static_cast<unsigned char>(prev)) != 0;
      // A run of capitals counts as one word, so "HPBar" gives just "H", while "2xBoost" gives
      // "2X" because leaving a digit also starts a word.
      starts = !prevWord || (upper && prevLower) || (digit != prevDigit);
    }
    if (starts) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    prev = c;
  }
  return out;
}

PlaceholderSprite SpriteCatalogue::Describe(std::string_view path) {
  const PlaceholderRule& rule = RuleFor(path);
  PlaceholderSprite s;
  s.shape = rule.shape;
  s.color = FromHsv(static_cast<float>(Hash(path) % 360), rule.saturation, rule.value);
  if (rule.glyph) s.glyph = GlyphFor(path);
  s.width = rule.width;
  s.height = rule.height;
  return s;
}

}  // namespace engine
