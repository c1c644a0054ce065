#include "engine/backend/sdl/SdlTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/ImageLibrary.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Log.h"
#include "engine/render/RuntimeImages.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

uint32_t Pack(float r, float g, float b, float a) {
  // lround of a non-negative float, exactly: the sum is exact in double and truncation is floor.
  // A library call per channel was most of the time spent making placeholders.
  auto c = [](float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255;
    return static_cast<uint32_t>(static_cast<double>(x) + 0.5);
  };
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// Signed distance in pixels from the shape's edge (negative inside).
float Distance(PlaceholderShape shape, float px, float py, float w, float h) {
  const float cx = w / 2, cy = h / 2, rx = w / 2 - 1, ry = h / 2 - 1;
  const float dx = px - cx, dy = py - cy;
  switch (shape) {
    case PlaceholderShape::Circle: {
      const float k = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
      return (k - 1) * std::min(rx, ry);
    }
    case PlaceholderShape::Diamond:
      return (std::fabs(dx) / rx + std::fabs(dy) / ry - 1) * std::min(rx, ry) * 0.707f;
    case PlaceholderShape::RoundedRect: {
      const float r = std::min(rx, ry) * 0.3f;
      const float qx = std::fabs(dx) - (rx - r), qy = std::fabs(dy) - (ry - r);
      const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case PlaceholderShape::Rect:
    default:
      return std::max(std::fabs(dx) - rx, std::fabs(dy) - ry);
  }
}

}  // namespace

// One atlas page, filled shelf by shelf: pictures of one kind are about equally tall.
struct SdlTextures::Page {
  SDL_Texture* texture = nullptr;
  int x = 0, y = 0, rowHeight = 0;
  ~Page() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

SdlTextures::SdlTextures(SDL_Renderer* renderer, SdlFonts& fonts, bool atlases)
    : renderer_(renderer), fonts_(fonts), atlases_(atlases) {}

SdlTextures::~SdlTextures() { Clear(); }

void SdlTextures::Clear() {
  ++generation_;
  for (auto& [path, e] : entries_)
    if (e.texture && !e.inAtlas) SDL_DestroyTexture(e.texture);
  entries_.clear();
  pages_.clear();
}

// The picture with its border into a page: (w + 2) x (h + 2) texels, the border repeating the
// picture's outermost rows and columns.
bool SdlTextures::PlaceInAtlas(SDL_Surface* surface, Entry& e) {
  const int w = surface->w, h = surface->h;
  if (w > kMaxAtlasPicture || h > kMaxAtlasPicture || w <= 0 || h <= 0) return false;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  const int bw = w + 2, bh = h + 2;
  Page* page = pages_.empty() ? nullptr : pages_.back().get();
  if (page && page->x + bw > kAtlasSize) {
    page->x = 0;
    page->y += page->rowHeight;
    page->rowHeight = 0;
  }
  if (!page || page->y + bh > kAtlasSize) {
    auto fresh = std::make_unique<Page>();
    fresh->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
    if (!fresh->texture) {
      Log::Warning(std::string("Failed to create texture atlas 'sprites': ") + SDL_GetError());
      atlases_ = false;  // one texture per picture from now on
      if (argb != surface) SDL_FreeSurface(argb);
      return false;
    }
    // Left uncleared: filtering reads at most half a texel past a picture's edge, which is its
    // own border, so no texel outside the pictures is ever sampled.
    SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
    pages_.push_back(std::move(fresh));
    page = pages_.back().get();
  }
  std::vector<uint32_t> texels(static_cast<size_t>(bw) * bh);
  SDL_LockSurface(argb);
  for (int y = 0; y < bh; ++y) {
    const int sy = std::clamp(y - 1, 0, h - 1);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(sy) * argb->pitch);
    uint32_t* out = &texels[static_cast<size_t>(y) * bw];
    out[0] = row[0];
    std::copy(row, row + w, out + 1);
    out[bw - 1] = row[w - 1];
  }
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  const SDL_Rect at{page->x, page->y, bw, bh};
  if (SDL_UpdateTexture(page->texture, &at, texels.data(), bw * 4) != 0) return false;
  const float k = 1.0f / kAtlasSize;
  e.texture = page->texture;
  e.region = {static_cast<float>(page->x + 1) * k, static_cast<float>(page->y + 1) * k,
              static_cast<float>(w) * k, static_cast<float>(h) * k};
  e.inAtlas = true;
  page->x += bw;
  page->rowHeight = std::max(page->rowHeight, bh);
  return true;
}

SdlTextures::Entry SdlTextures::FromSurface(SDL_Surface* surface, std::string_view what) {
  Entry e;
  e.width = surface->w;
  e.height = surface->h;
  if (atlases_ && PlaceInAtlas(surface, e)) return e;
  e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (e.texture)
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  else
    Log::Warning("Failed to create texture '" + std::string(what) + "': " + SDL_GetError());
  return e;
}

SDL_Surface* SdlTextures::Generate(const PlaceholderSprite& sprite, SdlFonts* fonts) {
  const int w = std::max(4, sprite.width), h = std::max(4, sprite.height);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const Color fill = sprite.color;
  const Color rim{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, 1};
  const float border = std::max(2.0f, std::min(w, h) * 0.05f);
  // Most pixels are wholly outside (coverage 0, hence inner 0) or wholly inside the rim: their
  // value, computed the one way, is taken as it is.
  const Color outsideColor = Color::Lerp(rim, fill, 0), insideColor = Color::Lerp(rim, fill, 1);
  const uint32_t outside = Pack(outsideColor.r, outsideColor.g, outsideColor.b, 0);
  const uint32_t inside = Pack(insideColor.r, insideColor.g, insideColor.b, 1);
  // Every shape is symmetric about both centre lines, and the offsets from the centre of mirrored
  // pixels are exact negations of each other: a quarter is computed, the rest copied.
  SDL_LockSurface(s);
  auto row = [s](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                       static_cast<size_t>(y) * s->pitch);
  };
  for (int y = 0; y < (h + 1) / 2; ++y) {
    uint32_t* top = row(y);
    uint32_t* bottom = row(h - 1 - y);
    for (int x = 0; x < (w + 1) / 2; ++x) {
      const float d =
          Distance(sprite.shape, x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h));
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float inner = std::clamp(-d - border + 0.5f, 0.0f, 1.0f);  // 1 well inside the rim
      uint32_t v = 0;
      if (coverage == 0) {
        v = outside;
      } else if (coverage == 1 && inner == 1) {
        v = inside;
      } else {
        const Color c = Color::Lerp(rim, fill, inner);
        v = Pack(c.r, c.g, c.b, coverage);
      }
      top[x] = top[w - 1 - x] = bottom[x] = bottom[w - 1 - x] = v;
    }
  }
  SDL_UnlockSurface(s);

  if (fonts && !sprite.glyph.empty()) {
    const int size =
        std::max(8, static_cast<int>(std::min(w, h) * (sprite.glyph.size() > 1 ? 0.38f : 0.5f)));
    const int outline = std::max(1, size / 12);
    SDL_Surface* back = fonts->RenderText("Bold", size, sprite.glyph, outline);
    SDL_Surface* front = fonts->RenderText("Bold", size, sprite.glyph);
    if (back && front) {
      // A dark ring under white letters reads on any fill colour.
      SDL_SetSurfaceColorMod(back, 20, 20, 28);
      SDL_Rect b{(w - back->w) / 2, (h - back->h) / 2, back->w, back->h};
      SDL_BlitSurface(back, nullptr, s, &b);
      SDL_Rect f{(w - front->w) / 2, (h - front->h) / 2, front->w, front->h};
      SDL_BlitSurface(front, nullptr, s, &f);
    }
    if (back) SDL_FreeSurface(back);
    if (front) SDL_FreeSurface(front);
  }
  return s;
}

SdlTextures::Entry SdlTextures::Make(std::string_view path) {
  SDL_Surface* surface = nullptr;
  bool generated = false;
  std::optional<std::vector<uint8_t>> bytes;
  if (const std::string* runtime = RuntimeImages::Find(path)) {
    bytes.emplace(runtime->begin(), runtime->end());
  } else {
    bytes = Resources::LoadBytes(std::string(path) + ".png");
  }
  if (bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    std::string noImage;
    const ImageLibrary* image = ImageLibrary::Load(noImage);
    surface = rw && image ? image->LoadRW(rw, 1) : nullptr;
    if (rw && !image) SDL_RWclose(rw);
    if (!surface)
      Log::Warning("Failed to load sprite '" + std::string(path) +
                   ".png': " + (image ? IMG_GetError() : noImage));
  }
  if (!surface) {
    surface = Generate(SpriteCatalogue::Describe(path), &fonts_);
    generated = true;
  }
  if (!surface) return {};
  Entry e = FromSurface(surface, path);
  e.generated = generated;
  SDL_FreeSurface(surface);
  return e;
}

const SdlTextures::Entry& SdlTextures::Get(std::string_view path) {
  if (auto it = entries_.find(path); it != entries_.end()) return it->second;
  return entries_.emplace(std::string(path), Make(path)).first->second;
}

const SdlTextures::Entry& SdlTextures::Dot() {
  constexpr std::string_view kKey = "\x01dot";  // no resource path can start with a control byte
  if (auto it = entries_.find(kKey); it != entries_.end()) return it->second;
  Entry e;
  constexpr int n = 32;
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                    static_cast<size_t>(y) * s->pitch)[x] =
            Pack(1, 1, 1, std::min(1.0f, a * 1.6f));
      }
    SDL_UnlockSurface(s);
    e = FromSurface(s, "dot");
    e.generated = true;
    SDL_FreeSurface(s);
  }
  return entries_.emplace(std::string(kKey), e).first->second;
}

}  // namespace engine
