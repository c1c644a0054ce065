#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class PlaceholderShape : uint8_t { Rect, RoundedRect, Circle, Diamond };

// How a sprite that has no picture file is drawn: a shape in a colour with a short glyph.
struct PlaceholderSprite {
  PlaceholderShape shape = PlaceholderShape::Rect;
  Color color;
  std::string glyph;              // up to two characters; may be empty
  int width = 128, height = 128;  // pixels of the generated picture
};

// One rule of the catalogue: sprites whose path starts with prefix get this shape, a colour
// whose hue comes from the path and this rule's saturation and brightness, and (when glyph is
// set) the path's initials.
struct PlaceholderRule {
  std::string_view prefix;
  PlaceholderShape shape;
  float saturation, value;
  bool glyph;
  int width, height;
};

// Generates every sprite the game asks for by path, so it runs with no binary art. The same path
// always gives the same picture. A PNG at the path (path + ".png" under the resource folder)
// replaces the generated one; that lookup is the back end's, this is only the rules.
class SpriteCatalogue final {
 public:
  // The rules, longest prefix first within a folder; the last rule ("") catches the rest.
  static std::span<const PlaceholderRule> rules();
  static const PlaceholderRule& RuleFor(std::string_view path);
  static PlaceholderSprite Describe(std::string_view path);

  // Initials of the last path segment's words (split at '_', '-', ' ', lower-to-upper case
  // changes and letter/digit boundaries), upper-cased, at most two: "UI/iconCoin" -> "IC",
  // "Characters/hero00Skin" -> "H0", "Weapons/axe/axe" -> "A".
  static std::string GlyphFor(std::string_view path);
  // 32-bit FNV-1a of the path: stable across runs and platforms.
  static uint32_t Hash(std::string_view path);
  // Hue in degrees, saturation and value in 0..1.
  static Color FromHsv(float hue, float saturation, float value);
};

}  // namespace engine
