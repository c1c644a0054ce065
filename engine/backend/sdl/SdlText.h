#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontMetrics.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

namespace engine {

// Font files for label font names: the first entry whose key occurs in the name wins; "" is the
// default. DejaVu from Debian's fonts-dejavu-core stands in for the game's fonts.
struct FontFileRule {
  std::string_view contains;
  std::string_view file;
};
std::string FontFileFor(std::string_view fontName);
// The folder of the DejaVu fonts; RB_FONT_DIR overrides it.
std::string FontDirectory();

// Opened TTF fonts by file and pixel size, the measures labels lay out with, and glyph atlases
// for drawing. Layout and drawing share one source of advances (the metrics below, from a
// reference size scaled linearly, kerning off), so a glyph lands exactly where the layout put it.
class SdlFonts final {
 public:
  SdlFonts();
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // Starts SDL_ttf and opens the default font; false (logged) when that fails.
  bool Open();
  bool isOpen() const { return open_; }

  // The font file for a name at a pixel size, with an outline in pixels; null when it cannot open.
  _TTF_Font* Font(std::string_view fontName, int pixelSize, int outline = 0);

  // Measures in design pixels at fontSize (what FontMetrics reports).
  float Advance(std::string_view fontName, char32_t c, float fontSize);
  float LineHeight(std::string_view fontName, float fontSize);
  bool HasCharacter(std::string_view fontName, char32_t c);

  // One glyph in an atlas page, for drawing.
  struct Glyph {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;  // pixels
    int offsetX = 0;            // from the pen position to the picture's left edge, pixels
    int offsetY = 0;  // from the top of the font's full height to the picture's top, pixels
  };
  // The glyph of c drawn white at pixelSize (outline > 0: the outline ring only, grown by it),
  // cut to its visible pixels; null when it has none (a space) or cannot render.
  const Glyph* GetGlyph(SDL_Renderer* renderer, std::string_view fontName, int pixelSize,
                        int outline, char32_t c);
  // Font height (ascent + descent) at the pixel size.
  int Height(std::string_view fontName, int pixelSize, int outline = 0);

  // Text rendered white onto a new surface (placeholder glyphs); null when nothing renders.
  SDL_Surface* RenderText(std::string_view fontName, int pixelSize, const std::string& utf8,
                          int outline = 0);

  // Drops every texture (a lost device).
  void DropTextures();
  size_t glyphCount() const { return glyphs_.size(); }
  // Changes whenever glyph textures are dropped, so copies of Glyph pointers can tell they are
  // stale.
  uint64_t generation() const { return generation_; }

 private:
  struct Measures;
  Measures& MeasuresFor(std::string_view fontName);
  struct Page;
  // Fonts, measures and glyphs are looked up per glyph and frame: by the index of the font file
  // rule, not by file name strings.
  struct GlyphKey {
    int file, pixelSize, outline;
    char32_t c;
    bool operator==(const GlyphKey&) const = default;
  };
  struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
      uint64_t h = static_cast<uint64_t>(k.c) * 0x9E3779B97F4A7C15ull;
      h ^= (static_cast<uint64_t>(k.file) << 48) ^ (static_cast<uint64_t>(k.pixelSize) << 24) ^
           static_cast<uint64_t>(k.outline);
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };

  bool open_ = false;
  uint64_t generation_ = 0;
  std::map<std::tuple<int, int, int>, _TTF_Font*> fonts_;
  std::map<int, std::unique_ptr<Measures>> measures_;
  std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
  std::map<std::tuple<int, int, int>, std::vector<std::unique_ptr<Page>>> pages_;
};

// The FontMetrics the back end installs into the UI, over SdlFonts.
class TtfFontMetrics final : public FontMetrics {
 public:
  explicit TtfFontMetrics(SdlFonts& fonts) : fonts_(fonts) {}
  float Advance(std::string_view font, char32_t c, float fontSize) const override;
  float LineHeight(std::string_view font, float fontSize) const override;
  float SpriteAdvance(std::string_view font, float fontSize) const override;
  bool HasCharacter(std::string_view font, char32_t c) const override;

 private:
  SdlFonts& fonts_;
};

}  // namespace engine
