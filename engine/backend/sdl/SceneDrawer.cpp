#include "engine/backend/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/SdlTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

static_assert(sizeof(SDL_Color) == 4);

// Rounds half up like lround does for these non-negative values, without the library call.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

bool NearInteger(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

constexpr Rect kFullUv{0, 0, 1, 1};

// What the software renderer's kept copies (baked and tinted) may hold: 16 MB.
constexpr int64_t kMaxBakedPixels = 4 << 20;

// Batches hold graphics as weak references; a graphic destroyed since the layout pass is skipped.
const Graphic* GraphicOf(const Ref<Graphic>& g) { return g.get(); }
[[maybe_unused]] const Graphic* GraphicOf(const Graphic* g) { return g; }

// Text pixel sizes are rounded to steps above 32, so a label that scales in a tween reuses a few
// atlases instead of filling one per frame; the glyphs are then stretched by less than 6%.
int QuantizeTextSize(float pixels) {
  const int p = std::max(1, static_cast<int>(std::lround(pixels)));
  if (p <= 32) return p;
  if (p <= 96) return (p + 2) / 4 * 4;
  return std::min(512, (p + 8) / 16 * 16);
}

// x / 255 rounded down, exact for every product of two bytes.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Blends a row of 32-bit pixels in place: byte lane l becomes add[l] + byte x keep[l] / 255.
// SSE2 does four pixels at once in 16-bit lanes (a product of two bytes fits in 16 bits).
void BlendRow(uint8_t* p, int pixels, const uint8_t (&add)[4], const uint8_t (&keep)[4]) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i k =
      _mm_setr_epi16(keep[0], keep[1], keep[2], keep[3], keep[0], keep[1], keep[2], keep[3]);
  const __m128i a = _mm_setr_epi16(add[0], add[1], add[2], add[3], add[0], add[1], add[2], add[3]);
  const __m128i one = _mm_set1_epi16(1);
  auto blend = [&](__m128i v) {
    const __m128i prod = _mm_mullo_epi16(v, k);
    const __m128i div =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(prod, one), _mm_srli_epi16(prod, 8)), 8);
    return _mm_add_epi16(div, a);
  };
  for (; x + 4 <= pixels; x += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(p + static_cast<ptrdiff_t>(x) * 4);
    const __m128i v = _mm_loadu_si128(at);
    const __m128i lo = blend(_mm_unpacklo_epi8(v, zero)), hi = blend(_mm_unpackhi_epi8(v, zero));
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < pixels; ++x) {
    uint8_t* q = p + static_cast<ptrdiff_t>(x) * 4;
    for (int l = 0; l < 4; ++l) q[l] = static_cast<uint8_t>(add[l] + Div255(q[l] * keep[l]));
  }
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SdlFonts& fonts, SdlTextures& textures)
    : renderer_(renderer), fonts_(fonts), textures_(textures) {
  SDL_RendererInfo info;
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The software renderer fills triangles pixel by pixel through a slow general path. A picture
// copied at its own size (glyphs), or a fill, goes through its blitters instead; any other quad
// drawn the same as in the frame before is drawn from a copy rendered once (Baked). False: send
// the quad as triangles.
bool SceneDrawer::Copy(const Vec2 (&c)[4], const Source& source, Rect uv, Rgba8 color) {
  SDL_Texture* texture = source.texture;
  const Rect& r = source.region;
  const Vec2 d = c[3] - c[0];  // the picture's left to right
  const Vec2 e = c[0] - c[1];  // the picture's top to bottom
  const bool axisAligned =
      d.y == 0 && e.x == 0 && d.x > 0 && e.y > 0 && c[2].x == c[3].x && c[2].y == c[1].y;
  if (axisAligned) {
    SDL_Rect dst{static_cast<int>(std::lround(c[1].x)), static_cast<int>(std::lround(c[1].y)), 0,
                 0};
    dst.w = static_cast<int>(std::lround(c[3].x)) - dst.x;
    dst.h = static_cast<int>(std::lround(c[3].y)) - dst.y;
    if (dst.w <= 0 || dst.h <= 0) return false;
    if (!texture) {
      Flush();
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      // An opaque fill replaces what is under it: without blending the software renderer fills
      // eight times as fast (a full-screen panel is over a millisecond blended). A large
      // see-through one (a popup's dimming mask) is blended here, as fast again.
      if (color.a < 255 && BlendFill(dst, color)) {
        ++stats_.copies;
        return true;
      }
      if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &dst);
      if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      ++stats_.copies;
      return true;
    }
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    // uv is in picture space with v up; texels have v down.
    const float u0 = (r.x + uv.x * r.width) * static_cast<float>(tw),
                u1 = (r.x + (uv.x + uv.width) * r.width) * static_cast<float>(tw);
    const float vTop = (r.y + (1 - (uv.y + uv.height)) * r.height) * static_cast<float>(th),
                vBottom = (r.y + (1 - uv.y) * r.height) * static_cast<float>(th);
    const SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(vTop)),
                       dst.w, dst.h};
    if (NearInteger(u0) && NearInteger(u1) && NearInteger(vTop) && NearInteger(vBottom) &&
        std::lround(u1 - u0) == dst.w && std::lround(vBottom - vTop) == dst.h) {
      Flush();
      SDL_Texture* tinted = nullptr;
      if (color.r != 255 || color.g != 255 || color.b != 255) {
        const TintKey key{texture, src.x, src.y, src.w, src.h, color};
        auto it = tinted_.find(key);
        // Tint hashes are told apart from bake hashes, which share the list of quads seen.
        if (it == tinted_.end() && SeenBefore(TintKeyHash{}(key) ^ 0x5bd1e9955bd1e995ull))
          it = tinted_.try_emplace(key).first;
        if (it != tinted_.end()) {
          tinted = Tint(key, it->second);
          it->second.lastDrawn = frame_;
        }
      }
      if (tinted) {
        SetMod(tinted, {255, 255, 255, 255});
        SDL_RenderCopy(renderer_, tinted, nullptr, &dst);
      } else {
        SetMod(texture, color);
        SDL_RenderCopy(renderer_, texture, &src, &dst);
      }
      ++stats_.copies;
      return true;
    }
  }
  if (!texture) return false;

  float minX = std::floor(std::min({c[0].x, c[1].x, c[2].x, c[3].x}));
  float minY = std::floor(std::min({c[0].y, c[1].y, c[2].y, c[3].y}));
  float maxX = std::ceil(std::max({c[0].x, c[1].x, c[2].x, c[3].x}));
  float maxY = std::ceil(std::max({c[0].y, c[1].y, c[2].y, c[3].y}));
  if (!(maxX - minX < 4096 && maxY - minY < 4096)) return false;  // also catches NaN
  // A scaled upright picture that slides (a page being swiped) keeps one copy: it is keyed by
  // its size alone and placed at the nearest whole pixel, so a fraction of a pixel of motion
  // does not make it a new picture every frame.
  Vec2 shift{};
  if (axisAligned) {
    shift = {std::round(c[1].x) - c[1].x, std::round(c[1].y) - c[1].y};
    minX = std::floor(std::min({c[0].x, c[1].x, c[2].x, c[3].x}) + shift.x);
    minY = std::floor(std::min({c[0].y, c[1].y, c[2].y, c[3].y}) + shift.y);
  }
  BakeKey key{source, uv, {}};
  for (int i = 0; i < 4; ++i) key.corners[i] = {c[i].x + shift.x - minX, c[i].y + shift.y - minY};
  // Moved corners come out a rounding error apart from frame to frame: a sixty-fourth of a
  // pixel is the same corner.
  if (axisAligned)
    for (Vec2& corner : key.corners)
      corner = {std::round(corner.x * 64) / 64, std::round(corner.y * 64) / 64};
  maxX = std::ceil(
             std::max({key.corners[0].x, key.corners[1].x, key.corners[2].x, key.corners[3].x})) +
         minX;
  maxY = std::ceil(
             std::max({key.corners[0].y, key.corners[1].y, key.corners[2].y, key.corners[3].y})) +
         minY;
  auto it = baked_.find(key);
  if (it == baked_.end()) {
    if (!SeenBefore(BakeKeyHash{}(key))) return false;
    it = baked_.try_emplace(key).first;
  }
  SDL_Texture* baked =
      Bake(key, it->second, static_cast<int>(maxX - minX) + 1, static_cast<int>(maxY - minY) + 1);
  it->second.lastDrawn = frame_;
  if (!baked) return false;
  Flush();
  const SDL_Rect at{static_cast<int>(minX), static_cast<int>(minY), it->second.w, it->second.h};
  SetMod(baked, color);
  SDL_RenderCopy(renderer_, baked, nullptr, &at);
  ++stats_.copies;
  return true;
}

bool SceneDrawer::SeenBefore(uint64_t hash) {
  seenNow_.push_back(hash);
  return std::binary_search(seenBefore_.begin(), seenBefore_.end(), hash);
}

bool SceneDrawer::Source::operator==(const Source& o) const {
  return texture == o.texture && std::memcmp(&region, &o.region, sizeof region) == 0;
}

bool SceneDrawer::BakeKey::operator==(const BakeKey& o) const {
  return source == o.source && std::memcmp(&uv, &o.uv, sizeof uv) == 0 &&
         std::memcmp(corners, o.corners, sizeof corners) == 0;
}

size_t SceneDrawer::BakeKeyHash::operator()(const BakeKey& k) const {
  uint64_t h = reinterpret_cast<uintptr_t>(k.source.texture);
  const Rect& r = k.source.region;
  float values[16] = {k.uv.x, k.uv.y, k.uv.width, k.uv.height, r.x, r.y, r.width, r.height};
  for (int i = 0; i < 4; ++i) {
    values[8 + 2 * i] = k.corners[i].x;
    values[9 + 2 * i] = k.corners[i].y;
  }
  for (float v : values) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 0x100000001B3ull;
  }
  return static_cast<size_t>(h ^ (h >> 31));
}

// A new texture of w x h, clear, with draw() rendered into it with source's texels taken as they
// are, alpha and all: the blend with the screen happens when the texture is copied.
template <class Draw>
SDL_Texture* SceneDrawer::RenderInto(Baked& into, int w, int h, SDL_Texture* source,
                                     const Draw& draw) {
  if (bakedPixels_ + int64_t{w} * h > kMaxBakedPixels) return nullptr;
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return nullptr;
  Flush();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target) != 0) {
    SDL_DestroyTexture(target);
    return nullptr;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  draw();
  Flush();
  SDL_SetTextureBlendMode(source, blend);
  SDL_SetRenderTarget(renderer_, previous);
  const SDL_Rect clip{clip_.x, clip_.y, std::max(0, clip_.w), std::max(0, clip_.h)};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetTextureBlendMode(target, blend);
  into.texture = target;
  into.w = w;
  into.h = h;
  bakedPixels_ += int64_t{w} * h;
  return target;
}

// The quad rendered once, by the same triangles at the same fractions of a pixel, into a texture
// of its own that is then copied whole: the same pixels for a fraction of the work. A quad seen
// for the first time is drawn directly, so one that moves or turns on every frame never gets one.
SDL_Texture* SceneDrawer::Bake(const BakeKey& key, Baked& baked, int w, int h) {
  if (baked.texture) return baked.texture;
  if (baked.lastDrawn == frame_) return nullptr;  // twice in one frame is not yet twice in a row
  const Color white = Color::white();
  const Color colors[4] = {white, white, white, white};
  return RenderInto(baked, w, h, key.source.texture,
                    [&] { Quad(key.corners, key.source, key.uv, colors, /*direct=*/true); });
}

bool SceneDrawer::TintKey::operator==(const TintKey& o) const {
  return texture == o.texture && x == o.x && y == o.y && w == o.w && h == o.h &&
         std::memcmp(&color, &o.color, sizeof color) == 0;
}

size_t SceneDrawer::TintKeyHash::operator()(const TintKey& k) const {
  uint32_t rgba = 0;
  std::memcpy(&rgba, &k.color, sizeof rgba);
  uint64_t h = reinterpret_cast<uintptr_t>(k.texture);
  for (uint32_t v : {static_cast<uint32_t>(k.x), static_cast<uint32_t>(k.y),
                     static_cast<uint32_t>(k.w), static_cast<uint32_t>(k.h), rgba})
    h = (h ^ v) * 0x100000001B3ull;
  return static_cast<size_t>(h ^ (h >> 31));
}

// The texels times the colour, alpha included, so drawing it needs no modulation. Made, like a
// baked copy, only for what was drawn in an earlier frame too.
SDL_Texture* SceneDrawer::Tint(const TintKey& key, Baked& tinted) {
  if (tinted.texture) return tinted.texture;
  if (tinted.lastDrawn == frame_) return nullptr;
  return RenderInto(tinted, key.w, key.h, key.texture, [&] {
    SetMod(key.texture, key.color);
    const SDL_Rect src{key.x, key.y, key.w, key.h};
    SDL_RenderCopy(renderer_, key.texture, &src, nullptr);
  });
}

void SceneDrawer::DropBaked() {
  for (auto& [key, baked] : baked_)
    if (baked.texture) SDL_DestroyTexture(baked.texture);
  for (auto& [key, tinted] : tinted_)
    if (tinted.texture) SDL_DestroyTexture(tinted.texture);
  baked_.clear();
  tinted_.clear();
  bakedPixels_ = 0;
}

SceneDrawer::~SceneDrawer() { DropBaked(); }

void SceneDrawer::SetMod(SDL_Texture* texture, Rgba8 color) {
  if (texture == modTexture_ && std::memcmp(&color, &modColor_, sizeof color) == 0) return;
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  modTexture_ = texture;
  modColor_ = color;
}

// The software renderer draws straight into the window's surface, and blends a fill one pixel
// at a time through a general path; whole rows of the surface blended four pixels at a time do
// the same blend (SDL's: c x a / 255 + d x (255 - a) / 255 per channel) ten times as fast. Only for
// the window itself (not a texture being drawn into), a 32-bit surface and a fill worth the
// trouble.
bool SceneDrawer::BlendFill(SDL_Rect dst, Rgba8 color) {
  constexpr int kMinPixels = 64 * 64;
  if (!software_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
  SDL_Rect area;
  const SDL_Rect bounds{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&dst, &clip, &area) || !SDL_IntersectRect(&area, &bounds, &area))
    return true;  // nothing of it shows
  if (area.w * area.h < kMinPixels) return false;
  // What SDL still holds back must land first.
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  // Each channel is a whole byte of the pixel: per byte lane, out = add + in x keep / 255, where
  // the lanes that hold no colour keep their byte (add 0, keep 255).
  const SDL_PixelFormat& f = *surface->format;
  uint8_t add[4] = {0, 0, 0, 0};
  uint8_t keep[4] = {255, 255, 255, 255};
  const struct {
    uint32_t mask, shift, value;
  } channels[] = {
      {f.Rmask, f.Rshift, color.r}, {f.Gmask, f.Gshift, color.g}, {f.Bmask, f.Bshift, color.b}};
  for (const auto& ch : channels) {
    if (ch.mask != 0xFFu << ch.shift || ch.shift % 8 != 0) {
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      return false;
    }
    const int lane = SDL_BYTEORDER == SDL_LIL_ENDIAN ? static_cast<int>(ch.shift / 8)
                                                     : 3 - static_cast<int>(ch.shift / 8);
    add[lane] = static_cast<uint8_t>(ch.value * color.a / 255);
    keep[lane] = static_cast<uint8_t>(255 - color.a);
  }
  for (int y = 0; y < area.h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(surface->pixels) +
                   static_cast<ptrdiff_t>(area.y + y) * surface->pitch +
                   static_cast<ptrdiff_t>(area.x) * 4;
    BlendRow(row, area.w, add, keep);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

void SceneDrawer::SetClip(const Clip& clip) {
  if (clipSet_ && clip == clip_) return;
  Flush();
  clip_ = clip;
  clipSet_ = true;
  SDL_Rect r{clip.x, clip.y, std::max(0, clip.w), std::max(0, clip.h)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SceneDrawer::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometryRaw(renderer_, texture_, xy_.data(), sizeof(float) * 2,
                          reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(Rgba8),
                          uv_.data(), sizeof(float) * 2, static_cast<int>(colors_.size()),
                          indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
    ++stats_.batches;
  }
  xy_.clear();
  colors_.clear();
  uv_.clear();
  indices_.clear();
}

void SceneDrawer::Quad(const Vec2 (&c)[4], const Source& source, Rect uv, const Color (&colors)[4],
                       bool direct) {
  // Wholly outside the clip: nothing to send.
  const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
              maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
              maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  if (!direct && clipSet_ &&
      (maxX <= static_cast<float>(clip_.x) || minX >= static_cast<float>(clip_.x + clip_.w) ||
       maxY <= static_cast<float>(clip_.y) || minY >= static_cast<float>(clip_.y + clip_.h)))
    return;
  if (software_ && !direct) {
    const Rgba8 first{Byte(colors[0].r), Byte(colors[0].g), Byte(colors[0].b), Byte(colors[0].a)};
    bool uniform = true;
    for (int i = 1; i < 4 && uniform; ++i)
      uniform = Byte(colors[i].r) == first.r && Byte(colors[i].g) == first.g &&
                Byte(colors[i].b) == first.b && Byte(colors[i].a) == first.a;
    if (uniform && first.a == 0) return;  // blending nothing changes no pixel
    if (uniform && Copy(c, source, uv, first)) return;
  }
  if (source.texture != texture_) {
    Flush();
    texture_ = source.texture;
  }
  // uv is in picture space with v up (origin bottom left); textures have v down.
  const Rect& r = source.region;
  const float u0 = r.x + uv.x * r.width, u1 = r.x + (uv.x + uv.width) * r.width;
  const float vBottom = r.y + (1 - uv.y) * r.height,
              vTop = r.y + (1 - (uv.y + uv.height)) * r.height;
  const float us[4] = {u0, u0, u1, u1};
  const float vs[4] = {vBottom, vTop, vTop, vBottom};
  const int base = static_cast<int>(colors_.size());
  for (int i = 0; i < 4; ++i) {
    xy_.push_back(c[i].x);
    xy_.push_back(c[i].y);
    uv_.push_back(us[i]);
    uv_.push_back(vs[i]);
    colors_.push_back({Byte(colors[i].r), Byte(colors[i].g), Byte(colors[i].b), Byte(colors[i].a)});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SceneDrawer::Quad(const Vec2 (&c)[4], const Source& source, Rect uv, Color color) {
  const Color colors[4] = {color, color, color, color};
  Quad(c, source, uv, colors);
}

bool SceneDrawer::WorldToPixel(Vec3 world, Vec2& pixel) const {
  if (screenSpace_) {
    pixel = box_.DesignToPixel({world.x, world.y});
    return true;
  }
  if (!camera_) return false;
  const Vec3 s = camera_->WorldToScreenPoint(world);
  if (!camera_->orthographic() && s.z <= 0) return false;  // behind a perspective eye
  pixel = box_.DesignToPixel({s.x, s.y});
  return true;
}

float SceneDrawer::PixelsPerUnitAt(Vec3 world) const {
  if (screenSpace_) return box_.scale;
  if (!camera_) return 0;
  const float distance = world.z - camera_->gameObject().position().z;
  const float half = camera_->HalfHeightAt(distance);
  return half > 0 ? box_.scale * Camera::kScreenHeight / 2 / half : 0;
}

void SceneDrawer::DrawSprite(const SpriteRenderer& s) {
  if (!s.hasSprite()) return;
  const Object& o = s.gameObject();
  const Vec2 h = s.size() * 0.5f;
  const Vec3 local[4] = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
  Vec2 px[4];
  for (int i = 0; i < 4; ++i)
    if (!WorldToPixel(o.TransformPoint(local[i]), px[i])) return;
  const SdlTextures::Entry& tex = textures_.Get(s.sprite());
  Rect uv = kFullUv;
  if (s.flipX()) uv = {1, uv.y, -1, uv.height};
  if (s.flipY()) uv = {uv.x, 1, uv.width, -1};
  Quad(px, {tex.texture, tex.region}, uv, s.color());
  ++stats_.sprites;
}

void SceneDrawer::DrawLine(const LineRenderer& l) {
  const int n = l.positionCount();
  if (n < 2 || l.width() <= 0) return;
  for (int i = 0; i + 1 < n; ++i) {
    const Vec3 wa = l.GetWorldPosition(i), wb = l.GetWorldPosition(i + 1);
    Vec2 a, b;
    if (!WorldToPixel(wa, a) || !WorldToPixel(wb, b)) continue;
    const Vec2 d = b - a;
    const float len = d.Length();
    if (len <= 0) continue;
    const float half = std::max(0.5f, l.width() * PixelsPerUnitAt(wa) / 2);
    // Each segment runs half a width past its ends, so joints have no notch.
    const Vec2 along = d / len * half;
    const Vec2 side{-along.y, along.x};
    const Vec2 quad[4] = {a - along - side, a - along + side, b + along + side, b + along - side};
    Quad(quad, {}, kFullUv, l.color());
  }
  ++stats_.lines;
}

void SceneDrawer::DrawParticles(const ParticleSystem& p) {
  if (p.particles().empty()) return;
  const SdlTextures::Entry& dotEntry = textures_.Dot();
  const Source dot{dotEntry.texture, dotEntry.region};
  for (const Particle& q : p.particles()) {
    Vec2 c;
    if (!WorldToPixel(q.position, c)) continue;
    const float r = std::max(0.5f, q.size * PixelsPerUnitAt(q.position) / 2);
    Color color = q.color;
    // Fade out over the last third of the life.
    if (q.lifetime > 0) color.a *= std::clamp(q.remaining / q.lifetime * 3, 0.0f, 1.0f);
    const Vec2 quad[4] = {
        {c.x - r, c.y + r}, {c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}};
    Quad(quad, dot, kFullUv, color);
  }
  ++stats_.particles;
}

Vec2 SceneDrawer::CanvasToPixel(Vec2 p, const Canvas& root, bool world) const {
  if (!world) return box_.DesignToPixel(p);
  Vec2 px;
  if (!WorldToPixel(root.CanvasToWorld(p), px)) return {-1e6f, -1e6f};
  return px;
}

void SceneDrawer::DrawImage(const Image& image, const Canvas& root, bool world) {
  const Affine2D& m = image.canvasMatrix();
  Rect local = image.localRect();
  Rect uv = kFullUv;
  if (image.type() == ImageType::Filled) {
    local = image.FilledLocalRect();
    uv = image.FilledUv();
    if (local.width <= 0 || local.height <= 0) return;
  }
  const Vec2 lc[4] = {{local.x, local.y},
                      {local.x, local.y + local.height},
                      {local.x + local.width, local.y + local.height},
                      {local.x + local.width, local.y}};
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = CanvasToPixel(m.Apply(lc[i]), root, world);

  Source tex;
  if (!image.activeSprite().empty()) {
    const SdlTextures::Entry& e = textures_.Get(image.activeSprite());
    tex = {e.texture, e.region};
  }
  if (image.hasGradient()) {
    const Color from = image.GradientColorAt(0), to = image.GradientColorAt(1);
    const bool vertical = image.gradientDirection() == GradientDirection::Vertical;
    const Color colors[4] = {from, vertical ? to : from, to, vertical ? from : to};
    Quad(px, tex, uv, colors);
  } else {
    Quad(px, tex, uv, image.drawColor());
  }
}

bool SceneDrawer::Matches(const LabelGlyphs& cached, const Label& label, int pixelSize,
                          int outline) const {
  if (cached.pixelSize != pixelSize || cached.outline != outline ||
      cached.fontSize != label.fontSize() || cached.fontGeneration != fonts_.generation() ||
      cached.textureGeneration != textures_.generation() || cached.font != label.font() ||
      cached.spriteAtlas != label.spriteAtlas())
    return false;
  size_t i = 0;
  for (const TextLine& line : label.layout().lines)
    for (const TextRun& run : line.runs) {
      if (i >= cached.runs.size()) return false;
      const LabelGlyphs::Run& k = cached.runs[i++];
      if (k.sprite != run.sprite || !(k.rect == run.rect) || k.text != run.text) return false;
    }
  return i == cached.runs.size();
}

void SceneDrawer::Place(LabelGlyphs& cached, const Label& label, int pixelSize, int outline) {
  ++labelsPlaced_;
  const TextLayout& layout = label.layout();
  const std::string& font = label.font();
  const float fontSize = label.fontSize();
  cached.font = font;
  cached.spriteAtlas = label.spriteAtlas();
  cached.pixelSize = pixelSize;
  cached.outline = outline;
  cached.fontSize = fontSize;
  cached.fontGeneration = fonts_.generation();
  cached.textureGeneration = textures_.generation();
  cached.runs.clear();
  for (const TextLine& line : layout.lines)
    for (const TextRun& run : line.runs) cached.runs.push_back({run.text, run.sprite, run.rect});
  cached.glyphs.clear();

  const float k = static_cast<float>(pixelSize) / fontSize;  // glyph pixels per local unit
  const float faceHeight = static_cast<float>(fonts_.Height(font, pixelSize)) / k;
  auto placeRuns = [&](int ring) {
    for (uint32_t i = 0; i < cached.runs.size(); ++i) {
      const LabelGlyphs::Run& run = cached.runs[i];
      if (run.sprite >= 0) {
        if (ring) continue;
        const std::string path = cached.spriteAtlas + "/" + std::to_string(run.sprite);
        const Rect& r = run.rect;
        const SdlTextures::Entry& e = textures_.Get(path);
        cached.glyphs.push_back(
            {e.texture, e.region, r.x, r.y, r.x + r.width, r.y + r.height, kFullUv, i, false});
        continue;
      }
      const float top = run.rect.y + run.rect.height / 2 + faceHeight / 2;
      float pen = run.rect.x;
      for (char32_t c : DecodeUtf8(run.text)) {
        if (const SdlFonts::Glyph* g = fonts_.GetGlyph(renderer_, font, pixelSize, ring, c)) {
          const float x0 = pen + static_cast<float>(g->offsetX) / k;
          const float x1 = x0 + static_cast<float>(g->width) / k;
          const float y1 = top + static_cast<float>(ring - g->offsetY) / k;
          const float y0 = y1 - static_cast<float>(g->height) / k;
          // Atlas uv has v down; Quad takes v up.
          cached.glyphs.push_back({g->texture,
                                   kFullUv,
                                   x0,
                                   y0,
                                   x1,
                                   y1,
                                   {g->u0, 1 - g->v1, g->u1 - g->u0, g->v1 - g->v0},
                                   i,
                                   ring > 0});
        }
        pen += fonts_.Advance(font, c, fontSize);
      }
    }
  };
  if (outline > 0) placeRuns(outline);
  placeRuns(0);
}

void SceneDrawer::DrawLabel(const Label& label, const Canvas& root, bool world) {
  const TextLayout& layout = label.layout();
  if (layout.lines.empty() || label.fontSize() <= 0) return;
  const Affine2D& m = label.canvasMatrix();
  auto toPixel = [&](Vec2 local) { return CanvasToPixel(m.Apply(local), root, world); };

  // Pixels per local unit where the label is, for the size to render glyphs at.
  const Vec2 o = layout.lines.front().rect.center();
  const float pxPerUnit = Vec2::Distance(toPixel(o), toPixel(o + Vec2{1, 0}));
  if (!(pxPerUnit > 0.01f) || !std::isfinite(pxPerUnit)) return;
  const float fontSize = label.fontSize();
  const int pixelSize = QuantizeTextSize(fontSize * pxPerUnit);
  const float k = static_cast<float>(pixelSize) / fontSize;

  const FontMaterialStyle style = label.materialStyle();
  const int outline =
      style.outline && style.outlineWidth > 0
          ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * fontSize * k)))
          : 0;

  LabelGlyphs& cached = labels_[&label];
  cached.lastDrawn = frame_;
  if (!Matches(cached, label, pixelSize, outline)) Place(cached, label, pixelSize, outline);

  runColors_.clear();
  for (const TextLine& line : layout.lines)
    for (const TextRun& run : line.runs) runColors_.push_back(label.RunDrawColor(run));

  // A screen canvas maps label units to pixels affinely: three points give the whole map.
  const Vec2 origin = toPixel({0, 0});
  const Vec2 ex = world ? Vec2{} : toPixel({1, 0}) - origin,
             ey = world ? Vec2{} : toPixel({0, 1}) - origin;
  auto map = [&](float x, float y) { return world ? toPixel({x, y}) : origin + ex * x + ey * y; };
  for (const LabelGlyphs::Glyph& g : cached.glyphs) {
    const bool sprite = cached.runs[g.run].sprite >= 0;
    Color color = runColors_[g.run];
    if (g.ring) {
      Color ringColor = style.outlineColor;
      ringColor.a *= color.a;
      color = ringColor;
    }
    if (!sprite && color.a <= 0) continue;
    const Vec2 q[4] = {map(g.x0, g.y0), map(g.x0, g.y1), map(g.x1, g.y1), map(g.x1, g.y0)};
    Quad(q, {g.texture, g.region}, g.uv, color);
    if (!sprite) ++stats_.glyphs;
  }
}

void SceneDrawer::DrawBatch(const CanvasBatch& batch) {
  if (!batch.rootCanvas) return;
  const Canvas& root = *batch.rootCanvas;
  for (const auto& entry : batch.graphics) {
    const Graphic* g = GraphicOf(entry);
    if (!g || !g->isActiveAndEnabled()) continue;
    if (g->hasClip()) {
      const Rect r = g->clipRect();
      Vec2 a = CanvasToPixel({r.x, r.y}, root, batch.worldSpace);
      Vec2 b = CanvasToPixel({r.x + r.width, r.y + r.height}, root, batch.worldSpace);
      const int x0 = std::max(area_.x, static_cast<int>(std::floor(std::min(a.x, b.x))));
      const int y0 = std::max(area_.y, static_cast<int>(std::floor(std::min(a.y, b.y))));
      const int x1 = std::min(area_.x + area_.w, static_cast<int>(std::ceil(std::max(a.x, b.x))));
      const int y1 = std::min(area_.y + area_.h, static_cast<int>(std::ceil(std::max(a.y, b.y))));
      if (x1 <= x0 || y1 <= y0) continue;  // masked away entirely
      SetClip({x0, y0, x1 - x0, y1 - y0});
    } else {
      SetClip(area_);
    }
    if (const auto* image = dynamic_cast<const Image*>(g))
      DrawImage(*image, root, batch.worldSpace);
    else if (const auto* label = dynamic_cast<const Label*>(g))
      DrawLabel(*label, root, batch.worldSpace);
    ++stats_.graphics;
  }
  SetClip(area_);
}

void SceneDrawer::CollectScreenItems(const UiEventSystem& ui) {
  for (const ScreenRenderer& r : ui.screenRenderers()) {
    const Component* c = r.renderer.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    ScreenItem item;
    if ((item.sprite = dynamic_cast<const SpriteRenderer*>(c)))
      item.sortingOrder = item.sprite->sortingOrder();
    else if ((item.particles = dynamic_cast<const ParticleSystem*>(c)))
      item.sortingOrder = item.particles->sortingOrder();
    else
      continue;
    screenItems_.push_back(item);
    screenRenderers_.push_back(c);
  }
  // Stable, by sorting order (hierarchy order on a tie). Insertion: there are few, and it needs
  // no buffer.
  for (size_t i = 1; i < screenItems_.size(); ++i)
    for (size_t j = i; j > 0 && screenItems_[j].sortingOrder < screenItems_[j - 1].sortingOrder;
         --j)
      std::swap(screenItems_[j], screenItems_[j - 1]);
  std::sort(screenRenderers_.begin(), screenRenderers_.end());
}

bool SceneDrawer::IsScreenItem(const void* renderer) const {
  return !screenRenderers_.empty() &&
         std::binary_search(screenRenderers_.begin(), screenRenderers_.end(), renderer);
}

void SceneDrawer::DrawScreenItem(const ScreenItem& item) {
  SetClip(area_);
  screenSpace_ = true;
  if (item.sprite) DrawSprite(*item.sprite);
  if (item.particles) DrawParticles(*item.particles);
  screenSpace_ = false;
}

void SceneDrawer::Draw(Engine& engine, const Letterbox& box) {
  stats_ = {};
  // Labels and baked copies not drawn for a while (destroyed, hidden, moved) are let go; a quad
  // that found no room for its copy is forgotten after a frame. The hashes of this frame's quads
  // are what the next frame asks SeenBefore about.
  constexpr uint64_t kKeepFrames = 240;
  if (++frame_ % 8 == 0) {
    std::erase_if(labels_,
                  [&](const auto& entry) { return entry.second.lastDrawn + kKeepFrames < frame_; });
    auto stale = [&](const auto& entry) {
      const Baked& b = entry.second;
      if (b.lastDrawn + (b.texture ? kKeepFrames : 1) >= frame_) return false;
      if (b.texture) {
        SDL_DestroyTexture(b.texture);
        bakedPixels_ -= int64_t{b.w} * b.h;
      }
      return true;
    };
    std::erase_if(baked_, stale);
    std::erase_if(tinted_, stale);
  }
  seenBefore_.swap(seenNow_);
  seenNow_.clear();
  std::sort(seenBefore_.begin(), seenBefore_.end());
  // Lost textures (a reset device) take the baked copies, and what they were keyed by, with them.
  if (bakedGeneration_ != textures_.generation() + fonts_.generation()) {
    DropBaked();
    bakedGeneration_ = textures_.generation() + fonts_.generation();
  }
  box_ = box;
  camera_ = Camera::main();
  texture_ = nullptr;
  modTexture_ = nullptr;
  clipSet_ = false;
  area_ = {static_cast<int>(box.x), static_cast<int>(box.y),
           static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
  SetClip(area_);

  const auto* registry = engine.FindService<RenderRegistry>();
  const auto* ui = engine.FindService<UiEventSystem>();
  auto& worldBatches = worldBatches_;
  auto& screenBatches = screenBatches_;
  worldBatches.clear();
  screenBatches.clear();
  screenItems_.clear();
  screenRenderers_.clear();
  if (ui) {
    for (const CanvasBatch& b : ui->batches())
      (b.worldSpace ? worldBatches : screenBatches).push_back(&b);
    CollectScreenItems(*ui);
  }

  size_t nextWorldBatch = 0;
  if (registry) {
    for (const DrawItem& item : registry->DrawOrder()) {
      // A world canvas goes before the first item that sorts above it.
      while (nextWorldBatch < worldBatches.size() &&
             worldBatches[nextWorldBatch]->sortingOrder < item.sortingOrder)
        DrawBatch(*worldBatches[nextWorldBatch++]);
      switch (item.kind) {
        case DrawItem::Kind::Sprite:
          if (!IsScreenItem(item.sprite)) DrawSprite(*item.sprite);
          break;
        case DrawItem::Kind::Line:
          DrawLine(*item.line);
          break;
        case DrawItem::Kind::Particles:
          if (!IsScreenItem(item.particles)) DrawParticles(*item.particles);
          break;
      }
    }
  }
  while (nextWorldBatch < worldBatches.size()) DrawBatch(*worldBatches[nextWorldBatch++]);
  // The screen: its batches, with the renderers below screen canvases merged in by sorting
  // order (a renderer goes first on a tie).
  size_t nextItem = 0;
  for (const CanvasBatch* b : screenBatches) {
    while (nextItem < screenItems_.size() && screenItems_[nextItem].sortingOrder <= b->sortingOrder)
      DrawScreenItem(screenItems_[nextItem++]);
    DrawBatch(*b);
  }
  while (nextItem < screenItems_.size()) DrawScreenItem(screenItems_[nextItem++]);
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
