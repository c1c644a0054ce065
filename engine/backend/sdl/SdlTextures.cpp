#include "engine/backend/sdl/SdlTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

uint32_t Pack(float r, float g, float b, float a) {
  auto c = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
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

SdlTextures::~SdlTextures() { Clear(); }

void SdlTextures::Clear() {
  ++generation_;
  for (auto& [path, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

SDL_Surface* SdlTextures::Generate(const PlaceholderSprite& sprite, SdlFonts* fonts) {
  const int w = std::max(4, sprite.width), h = std::max(4, sprite.height);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const Color fill = sprite.color;
  const Color rim{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, 1};
  const float border = std::max(2.0f, std::min(w, h) * 0.05f);
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                            static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < w; ++x) {
      const float d =
          Distance(sprite.shape, x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h));
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float inner = std::clamp(-d - border + 0.5f, 0.0f, 1.0f);  // 1 well inside the rim
      const Color c = Color::Lerp(rim, fill, inner);
      row[x] = Pack(c.r, c.g, c.b, coverage);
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
  Entry e;
  SDL_Surface* surface = nullptr;
  if (auto bytes = Resources::LoadBytes(std::string(path) + ".png")) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface)
      Log::Warning("Failed to load sprite '" + std::string(path) + ".png': " + IMG_GetError());
  }
  if (!surface) {
    surface = Generate(SpriteCatalogue::Describe(path), &fonts_);
    e.generated = true;
  }
  if (!surface) return e;
  e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.width = surface->w;
  e.height = surface->h;
  SDL_FreeSurface(surface);
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  } else {
    Log::Warning("Failed to create texture '" + std::string(path) + "': " + SDL_GetError());
  }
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
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    e.width = e.height = n;
    e.generated = true;
    SDL_FreeSurface(s);
  }
  return entries_.emplace(std::string(kKey), e).first->second;
}

}  // namespace engine
