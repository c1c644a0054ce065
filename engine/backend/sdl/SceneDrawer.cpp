#include "engine/backend/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

constexpr Rect kFullUv{0, 0, 1, 1};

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

}  // namespace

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
                          reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(Rgba8), uv_.data(),
                          sizeof(float) * 2, static_cast<int>(colors_.size()), indices_.data(),
                          static_cast<int>(indices_.size()), sizeof(int));
    ++stats_.batches;
  }
  xy_.clear();
  colors_.clear();
  uv_.clear();
  indices_.clear();
}

void SceneDrawer::Quad(const Vec2 (&c)[4], SDL_Texture* texture, Rect uv, const Color (&colors)[4]) {
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  // uv is in picture space with v up (origin bottom left); textures have v down.
  const float u0 = uv.x, u1 = uv.x + uv.width;
  const float vBottom = 1 - uv.y, vTop = 1 - (uv.y + uv.height);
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

void SceneDrawer::Quad(const Vec2 (&c)[4], SDL_Texture* texture, Rect uv, Color color) {
  const Color colors[4] = {color, color, color, color};
  Quad(c, texture, uv, colors);
}

bool SceneDrawer::WorldToPixel(Vec3 world, Vec2& pixel) const {
  if (!camera_) return false;
  const Vec3 s = camera_->WorldToScreenPoint(world);
  if (!camera_->orthographic() && s.z <= 0) return false;  // behind a perspective eye
  pixel = box_.DesignToPixel({s.x, s.y});
  return true;
}

float SceneDrawer::PixelsPerUnitAt(Vec3 world) const {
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
  Quad(px, tex.texture, uv, s.color());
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
    Quad(quad, nullptr, kFullUv, l.color());
  }
  ++stats_.lines;
}

void SceneDrawer::DrawParticles(const ParticleSystem& p) {
  if (p.particles().empty()) return;
  SDL_Texture* dot = textures_.Dot().texture;
  for (const Particle& q : p.particles()) {
    Vec2 c;
    if (!WorldToPixel(q.position, c)) continue;
    const float r = std::max(0.5f, q.size * PixelsPerUnitAt(q.position) / 2);
    Color color = q.color;
    // Fade out over the last third of the life.
    if (q.lifetime > 0) color.a *= std::clamp(q.remaining / q.lifetime * 3, 0.0f, 1.0f);
    const Vec2 quad[4] = {{c.x - r, c.y + r}, {c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}};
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

  SDL_Texture* tex = image.activeSprite().empty() ? nullptr : textures_.Get(image.activeSprite()).texture;
  if (image.hasGradient()) {
    const Color from = image.GradientColorAt(0), to = image.GradientColorAt(1);
    const bool vertical = image.gradientDirection() == GradientDirection::Vertical;
    const Color colors[4] = {from, vertical ? to : from, to, vertical ? from : to};
    Quad(px, tex, uv, colors);
  } else {
    Quad(px, tex, uv, image.drawColor());
  }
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
  const float k = static_cast<float>(pixelSize) / fontSize;  // glyph pixels per local unit
  const std::string& font = label.font();
  const float faceHeight = static_cast<float>(fonts_.Height(font, pixelSize)) / k;

  const FontMaterialStyle style = label.materialStyle();
  const int outline =
      style.outline && style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * fontSize * k))) : 0;

  auto drawRuns = [&](int ring) {
    for (const TextLine& line : layout.lines)
      for (const TextRun& run : line.runs) {
        Color color = label.RunDrawColor(run);
        if (run.isSprite()) {
          if (ring) continue;
          const std::string path = label.spriteAtlas() + "/" + std::to_string(run.sprite);
          const Rect& r = run.rect;
          const Vec2 q[4] = {toPixel({r.x, r.y}), toPixel({r.x, r.y + r.height}),
                             toPixel({r.x + r.width, r.y + r.height}), toPixel({r.x + r.width, r.y})};
          Quad(q, textures_.Get(path).texture, kFullUv, color);
          continue;
        }
        if (ring) {
          Color ringColor = style.outlineColor;
          ringColor.a *= color.a;
          color = ringColor;
        }
        if (color.a <= 0) continue;
        const float top = run.rect.y + run.rect.height / 2 + faceHeight / 2;
        float pen = run.rect.x;
        for (char32_t c : DecodeUtf8(run.text)) {
          if (const SdlFonts::Glyph* g = fonts_.GetGlyph(renderer_, font, pixelSize, ring, c)) {
            const float x0 = pen + static_cast<float>(g->offsetX) / k;
            const float x1 = x0 + static_cast<float>(g->width) / k;
            const float y1 = top + static_cast<float>(ring) / k;
            const float y0 = y1 - static_cast<float>(g->height) / k;
            const Vec2 q[4] = {toPixel({x0, y0}), toPixel({x0, y1}), toPixel({x1, y1}), toPixel({x1, y0})};
            // Atlas uv has v down; Quad takes v up.
            Quad(q, g->texture, {g->u0, 1 - g->v1, g->u1 - g->u0, g->v1 - g->v0}, color);
            ++stats_.glyphs;
          }
          pen += fonts_.Advance(font, c, fontSize);
        }
      }
  };
  if (outline > 0) drawRuns(outline);
  drawRuns(0);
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

void SceneDrawer::Draw(Engine& engine, const Letterbox& box) {
  stats_ = {};
  box_ = box;
  camera_ = Camera::main();
  texture_ = nullptr;
  clipSet_ = false;
  area_ = {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(std::lround(box.width)),
           static_cast<int>(std::lround(box.height))};
  SetClip(area_);

  const auto* registry = engine.FindService<RenderRegistry>();
  const auto* ui = engine.FindService<UiEventSystem>();
  std::vector<const CanvasBatch*> worldBatches, screenBatches;
  if (ui)
    for (const CanvasBatch& b : ui->batches()) (b.worldSpace ? worldBatches : screenBatches).push_back(&b);

  size_t nextWorldBatch = 0;
  if (registry) {
    for (const DrawItem& item : registry->DrawOrder()) {
      // A world canvas goes before the first item that sorts above it.
      while (nextWorldBatch < worldBatches.size() && worldBatches[nextWorldBatch]->sortingOrder < item.sortingOrder)
        DrawBatch(*worldBatches[nextWorldBatch++]);
      switch (item.kind) {
        case DrawItem::Kind::Sprite: DrawSprite(*item.sprite); break;
        case DrawItem::Kind::Line: DrawLine(*item.line); break;
        case DrawItem::Kind::Particles: DrawParticles(*item.particles); break;
      }
    }
  }
  while (nextWorldBatch < worldBatches.size()) DrawBatch(*worldBatches[nextWorldBatch++]);
  for (const CanvasBatch* b : screenBatches) DrawBatch(*b);
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
