/*
 * Measures text from the font size alone and ignores the font name, so layout works without font
 * files.
 */
#include "engine/ui/FontMetrics.h"

namespace engine {

float ApproximateFontMetrics::Advance(std::string_view, char32_t, float fontSize) const {
  return 0.55f * fontSize;
}
float ApproximateFontMetrics::LineHeight(std::string_view, float fontSize) const {
  return 1.2f * fontSize;
}
float ApproximateFontMetrics::SpriteAdvance(std::string_view, float fontSize) const {
  return fontSize;
}

// Ranges include both ends; what lies between them, such as U+007F to U+009F or U+0250 to U+036F,
// counts as missing.
bool ApproximateFontMetrics::HasCharacter(std::string_view, char32_t c) const {
  if (c >= 0x20 && c <= 0x7E) return true;
  if (c >= 0xA0 && c <= 0x24F) return true;     // Latin-1 and Latin Extended
  if (c >= 0x370 && c <= 0x4FF) return true;    // Greek, Cyrillic
  if (c >= 0x2010 && c <= 0x205E) return true;  // general punctuation
  if (c >= 0x20A0 && c <= 0x20BF) return true;  // currency signs
  return false;
}

}  // namespace engine
