/*
 * Supplies text measures and glyph pictures from TrueType fonts. A font name is first reduced to a
 * row of the file table, and that row, with size and outline where they matter, keys the caches of
 * fonts, measures, atlas pages and glyphs. Measures come from one large font per row and need no
 * renderer, while glyphs are rendered on first use, cropped and packed into textures. Textures can
 * be dropped and rebuilt without reopening fonts.
 */
#include "engine/backend/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Condensed bold is the closest of the DejaVu family to a mobile game's narrow display face.
constexpr FontFileRule kFontFiles[] = {
    {"Mono", "DejaVuSansMono-Bold.ttf"},
    {"Serif", "DejaVuSerif-Bold.ttf"},
    {"Condensed", "DejaVuSansCondensed-Bold.ttf"},
    {"Bold", "DejaVuSans-Bold.ttf"},
    {"Regular", "DejaVuSans.ttf"},
    {"", "DejaVuSansCondensed-Bold.ttf"},
};
// What fonts-dejavu-core always has, for when the extra package is missing.
constexpr const char* kFallbackFiles[] = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};

// Measures come from one large size scaled down, so they are smooth in the font size.
constexpr int kReferenceSize = 256;
// Both the side of an atlas page and the largest glyph side that fits; a glyph whose visible part
// is larger gets no texture.
constexpr int kPageSize = 512;

}  // namespace

std::string FontDirectory() {
  if (const char* dir = std::getenv("RB_FONT_DIR"); dir && *dir) return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

namespace {

// The first row whose text occurs in the name wins, so table order matters: "Condensed Bold" stops
// at Condensed before reaching Bold. The match is case-sensitive. The last row is the default and
// is left out of the loop. Names that reach the same row share all cached data.
int FileIndex(std::string_view fontName) {
  for (size_t i = 0; i + 1 < std::size(kFontFiles); ++i)
    if (fontName.find(kFontFiles[i].contains) != std::string_view::npos) return static_cast<int>(i);
  return static_cast<int>(std::size(kFontFiles) - 1);
}

// The smallest rectangle holding every pixel with some alpha; empty when there is none.
SDL_Rect VisiblePart(const SDL_Surface* s) {
  // The bounds start inside out, so the first visible pixel sets all four, and x1 still at -1
  // means none was found. Reading alpha as the top byte requires a 32-bit ARGB8888 surface.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

std::string FontFileFor(std::string_view fontName) {
  return std::string(kFontFiles[FileIndex(fontName)].file);
}

struct SdlFonts::Measures {
  TTF_Font* font = nullptr;  // at the reference size; owned by fonts_
  float lineSkip = 0;
  std::unordered_map<char32_t, float> advances;  // in ems
  std::unordered_map<char32_t, bool> provided;
};

// An atlas texture with its packing position: x and y are where the next glyph goes, rowHeight is
// the tallest glyph in the current row. The page owns its texture, so it must be destroyed before
// the renderer.
struct SdlFonts::Page {
  SDL_Texture* texture = nullptr;
  int x = 0, y = 0, rowHeight = 0;
  ~Page() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

SdlFonts::SdlFonts() = default;

// Fonts must be closed before TTF_Quit, which runs only if TTF_Init succeeded in Open.
SdlFonts::~SdlFonts() {
  pages_.clear();
  glyphs_.clear();
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
  if (open_) TTF_Quit();
}

bool SdlFonts::Open() {
  if (open_) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Failed to start SDL_ttf 'fonts': ") + TTF_GetError());
    return false;
  }
  open_ = true;
  if (!Font("", kReferenceSize)) {
    Log::Error("Failed to open font '" + FontFileFor("") + "': no DejaVu font in " +
               FontDirectory());
    return false;
  }
  return true;
}

// Size is clamped before the key is built, so 2000 and 1024 share one font. Outline is a setting
// of the font object itself, so each outline width needs its own. The cache owns the result;
// callers must not close it.
TTF_Font* SdlFonts::Font(std::string_view fontName, int pixelSize, int outline) {
  if (!open_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1024);
  const int index = FileIndex(fontName);
  const auto key = std::make_tuple(index, pixelSize, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string file(kFontFiles[index].file);

  TTF_Font* font = TTF_OpenFont((FontDirectory() + "/" + file).c_str(), pixelSize);
  for (const char* fallback : kFallbackFiles) {
    if (font) break;
    font = TTF_OpenFont((FontDirectory() + "/" + fallback).c_str(), pixelSize);
  }
  if (!font) {
    Log::Warning("Failed to open font '" + file + "': " + TTF_GetError());
  } else {
    // Layout adds advances one by one; kerning would move glyphs away from where it put them.
    TTF_SetFontKerning(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    if (outline > 0) TTF_SetFontOutline(font, outline);
  }
  // A null font is stored too, so a missing file is searched for and logged once per key. A
  // fallback is stored under the row that was asked for.
  fonts_.emplace(key, font);
  return font;
}

SdlFonts::Measures& SdlFonts::MeasuresFor(std::string_view fontName) {
  const int index = FileIndex(fontName);
  auto it = measures_.find(index);
  if (it != measures_.end()) return *it->second;
  auto m = std::make_unique<Measures>();
  m->font = Font(fontName, kReferenceSize);
  if (m->font) m->lineSkip = static_cast<float>(TTF_FontLineSkip(m->font)) / kReferenceSize;
  return *measures_.emplace(index, std::move(m)).first->second;
}

// Widths are kept in ems and scaled on return: an advance of 128 at the reference size is 0.5 em,
// or 20 at font size 40. The 0.55 default also covers a character whose metrics cannot be read.
float SdlFonts::Advance(std::string_view fontName, char32_t c, float fontSize) {
  Measures& m = MeasuresFor(fontName);
  auto it = m.advances.find(c);
  if (it == m.advances.end()) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    float em = 0.55f;  // no font: the headless approximation
    if (m.font && TTF_GlyphMetrics32(m.font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy,
                                     &advance) == 0)
      em = static_cast<float>(advance) / kReferenceSize;
    it = m.advances.emplace(c, em).first;
  }
  return it->second * fontSize;
}

float SdlFonts::LineHeight(std::string_view fontName, float fontSize) {
  const Measures& m = MeasuresFor(fontName);
  return (m.font ? m.lineSkip : 1.2f) * fontSize;
}

// Without a font this is false for every character, although Advance still gives a width.
bool SdlFonts::HasCharacter(std::string_view fontName, char32_t c) {
  Measures& m = MeasuresFor(fontName);
  auto it = m.provided.find(c);
  if (it == m.provided.end())
    it = m.provided.emplace(c, m.font && TTF_GlyphIsProvided32(m.font, static_cast<Uint32>(c)) != 0)
             .first;
  return it->second;
}

int SdlFonts::Height(std::string_view fontName, int pixelSize, int outline) {
  TTF_Font* f = Font(fontName, pixelSize, outline);
  return f ? TTF_FontHeight(f) : pixelSize;
}

// The returned pointer refers to the glyph cache, so it must not be kept across DropTextures. Null
// means there is nothing to draw.
const SdlFonts::Glyph* SdlFonts::GetGlyph(SDL_Renderer* renderer, std::string_view fontName,
                                          int pixelSize, int outline, char32_t c) {
  const int index = FileIndex(fontName);
  const GlyphKey key{index, pixelSize, outline, c};
  // Blank characters and failed ones are cached without a texture, so they are not rendered again
  // on each request.
  if (auto it = glyphs_.find(key); it != glyphs_.end())
    return it->second.texture ? &it->second : nullptr;

  const std::string_view file = kFontFiles[index].file;
  Glyph glyph;
  TTF_Font* font = Font(fontName, pixelSize, outline);
  // The bearing is read from the font without outline, because the outline is subtracted
  // separately further down.
  TTF_Font* face = outline > 0 ? Font(fontName, pixelSize, 0) : font;
  SDL_Surface* rendered =
      font ? TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255})
           : nullptr;
  SDL_Surface* surface =
      rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  // Only the visible pixels go into the atlas: the picture is the font's full height, mostly
  // empty rows that would cost a blend per pixel on every draw.
  const SDL_Rect visible = surface ? VisiblePart(surface) : SDL_Rect{0, 0, 0, 0};
  if (surface && visible.w > 0 && visible.w <= kPageSize && visible.h <= kPageSize) {
    auto& pages = pages_[std::make_tuple(index, pixelSize, outline)];
    // Shelf packing: glyphs of one size are about equally tall, so rows waste little.
    Page* page = pages.empty() ? nullptr : pages.back().get();
    // At x = 500 a glyph 20 wide would end at 520, past 512, so a new row starts. This must come
    // before the height check, which needs the new y.
    if (page && page->x + visible.w > kPageSize) {
      page->x = 0;
      page->y += page->rowHeight + 1;
      page->rowHeight = 0;
    }
    if (!page || page->y + visible.h > kPageSize) {
      auto fresh = std::make_unique<Page>();
      fresh->texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
      if (fresh->texture) {
        // Cleared in strips: a whole page of zeros at once is a megabyte more at the peak.
        constexpr int kStrip = 32;
        // One strip is 32 x 512 x 4 = 65536 bytes, uploaded 16 times. kStrip must divide
        // kPageSize, or the last strip would reach beyond the texture.
        const std::vector<uint32_t> clear(static_cast<size_t>(kPageSize) * kStrip, 0);
        for (int y = 0; y < kPageSize; y += kStrip) {
          const SDL_Rect strip{0, y, kPageSize, kStrip};
          SDL_UpdateTexture(fresh->texture, &strip, clear.data(), kPageSize * 4);
        }
        SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
        pages.push_back(std::move(fresh));
        page = pages.back().get();
      } else {
        Log::Warning("Failed to create glyph atlas '" + std::string(file) + "': " + SDL_GetError());
        page = nullptr;
      }
    }
    if (page) {
      SDL_Rect dst{page->x, page->y, visible.w, visible.h};
      // The source starts at the first visible pixel but keeps the full surface's pitch, so each
      // row skips the cropped margins.
      const auto* from = static_cast<const uint8_t*>(surface->pixels) +
                         static_cast<size_t>(visible.y) * surface->pitch +
                         static_cast<size_t>(visible.x) * 4;
      SDL_UpdateTexture(page->texture, &dst, from, surface->pitch);
      glyph.texture = page->texture;
      glyph.u0 = static_cast<float>(dst.x) / kPageSize;
      glyph.v0 = static_cast<float>(dst.y) / kPageSize;
      glyph.u1 = static_cast<float>(dst.x + dst.w) / kPageSize;
      glyph.v1 = static_cast<float>(dst.y + dst.h) / kPageSize;
      glyph.width = dst.w;
      glyph.height = dst.h;
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      // A glyph reaching left of its origin has a negative minx, and its picture starts there.
      // With minx -2, outline 3 and 1 column cropped, offsetX is -2 - 3 + 1 = -4.
      if (face && TTF_GlyphMetrics32(face, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy,
                                     &advance) == 0)
        glyph.offsetX = std::min(0, minx);
      // An outline picture is grown by the outline on every side.
      glyph.offsetX -= outline;
      glyph.offsetX += visible.x;
      glyph.offsetY = visible.y;
      // The spare pixel, like the one between rows, keeps sampling at a glyph's edge from picking
      // up its neighbour.
      page->x += dst.w + 1;
      page->rowHeight = std::max(page->rowHeight, dst.h);
    }
  }
  if (surface) SDL_FreeSurface(surface);
  auto it = glyphs_.emplace(key, glyph).first;
  return it->second.texture ? &it->second : nullptr;
}

// Renders a whole string outside the atlas. The caller owns the surface and must free it; null
// means no font, empty text or a failed render.
SDL_Surface* SdlFonts::RenderText(std::string_view fontName, int pixelSize, const std::string& utf8,
                                  int outline) {
  TTF_Font* font = Font(fontName, pixelSize, outline);
  if (!font || utf8.empty()) return nullptr;
  return TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

// Glyphs hold bare pointers to page textures, so both caches are emptied together. The raised
// generation marks earlier glyph data as stale. Fonts and measures stay, as they do not depend on
// the renderer.
void SdlFonts::DropTextures() {
  ++generation_;
  glyphs_.clear();
  pages_.clear();
}

float TtfFontMetrics::Advance(std::string_view font, char32_t c, float fontSize) const {
  return fonts_.Advance(font, c, fontSize);
}
float TtfFontMetrics::LineHeight(std::string_view font, float fontSize) const {
  return fonts_.LineHeight(font, fontSize);
}
// An inline sprite takes a square em, whatever the font.
float TtfFontMetrics::SpriteAdvance(std::string_view /*font*/, float fontSize) const {
  return fontSize;
}
bool TtfFontMetrics::HasCharacter(std::string_view font, char32_t c) const {
  return fonts_.HasCharacter(font, c);
}

}  // namespace engine
