#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// How a label's text is measured. Headless runs use ApproximateFontMetrics; the SDL back end
// installs metrics from its TTF fonts (UiEventSystem::SetFontMetrics), so layout and drawing
// agree. font is the label's font name ("" = the default font).
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(std::string_view font, char32_t c, float fontSize) const = 0;
  virtual float LineHeight(std::string_view font, float fontSize) const = 0;
  // Width of an inline sprite; its height is the font size.
  virtual float SpriteAdvance(std::string_view font, float fontSize) const = 0;
  // Whether the font has a glyph for c.
  virtual bool HasCharacter(std::string_view font, char32_t c) const = 0;
};

// Every glyph 0.55 x fontSize wide, lines 1.2 x fontSize, inline sprites 1 x fontSize; glyphs
// for the Latin, Greek and Cyrillic blocks, general punctuation and currency signs (the set of
// the bundled sans font), no CJK.
class ApproximateFontMetrics final : public FontMetrics {
 public:
  float Advance(std::string_view font, char32_t c, float fontSize) const override;
  float LineHeight(std::string_view font, float fontSize) const override;
  float SpriteAdvance(std::string_view font, float fontSize) const override;
  bool HasCharacter(std::string_view font, char32_t c) const override;
};

// How a named font material draws: the variant is the part of the material name after the
// last " - " ("FiraSans SDF - Negative" -> "Negative"), or the whole name.
struct FontMaterialStyle {
  bool outline = false;
  Color outlineColor = Color::black();
  float outlineWidth = 0;           // in font-size units (0.1 = a tenth of the font size)
  Color faceTint = Color::white();  // multiplied into the text colour
  constexpr bool operator==(const FontMaterialStyle&) const = default;
};

}  // namespace engine
