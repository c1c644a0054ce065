#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/core/Engine.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class SdlFonts;
class SdlTextures;
class Camera;
class Canvas;
class Graphic;
class Image;
class Label;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;
class UiEventSystem;
struct CanvasBatch;
struct Affine2D;

// Draws one frame of the engine's render and UI data into the letterboxed design area:
//   1. the world through the main camera: sprites, lines and particles in the render registry's
//      order, with world-space canvases merged in by sorting order (sprites first on a tie);
//   2. the screen-space canvases, in the UI's batch order, over the world, with the sprites and
//      particles below them merged in by sorting order (sprites first on a tie), drawn in the
//      canvas's space rather than through the camera.
// Everything is clipped to the design area, UI graphics also to their masks. Consecutive quads of
// one texture (an atlas page holds many pictures) and one clip are collected into one vertex list
// and sent with one SDL_RenderGeometry call; the order of the quads is the draw order above, so
// batching changes no pixel.
class SceneDrawer final {
 public:
  SceneDrawer(SDL_Renderer* renderer, SdlFonts& fonts, SdlTextures& textures);
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  void Draw(Engine& engine, const Letterbox& box);

  struct Stats {
    int sprites = 0, lines = 0, particles = 0, graphics = 0, glyphs = 0, batches = 0, copies = 0;
  };
  const Stats& stats() const { return stats_; }
  // Labels whose glyph placement is kept (for tests of when it is placed again).
  size_t keptLabels() const { return labels_.size(); }
  int labelsPlaced() const { return labelsPlaced_; }
  size_t bakedCopies() const { return baked_.size() + tinted_.size(); }

 private:
  struct Rgba8 {
    uint8_t r, g, b, a;
  };
  // A label's glyph quads in its local units, kept while what placed them stays the same: the
  // runs' texts, sprites and rects, the font, its size and the outline. Colours are not kept;
  // they are taken from the label on every draw.
  struct LabelGlyphs {
    struct Run {
      std::string text;
      int sprite = -1;
      Rect rect;
    };
    struct Glyph {
      SDL_Texture* texture = nullptr;
      Rect region{0, 0, 1, 1};  // of the texture (an atlas page for inline sprites)
      float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      Rect uv;
      uint32_t run = 0;
      bool ring = false;
    };
    std::string font, spriteAtlas;
    int pixelSize = 0, outline = 0;
    float fontSize = 0;
    uint64_t fontGeneration = 0, textureGeneration = 0;
    std::vector<Run> runs;      // every line's runs in order
    std::vector<Glyph> glyphs;  // in drawing order: the outline rings, then faces and sprites
    uint64_t lastDrawn = 0;
  };
  bool Matches(const LabelGlyphs& cached, const Label& label, int pixelSize, int outline) const;
  void Place(LabelGlyphs& cached, const Label& label, int pixelSize, int outline);

  struct Clip {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Clip&) const = default;
  };

  // Where a picture's texels are: a texture, and the part of it the picture takes (texture
  // units, v down; all of it unless the texture is an atlas page).
  struct Source {
    SDL_Texture* texture = nullptr;
    Rect region{0, 0, 1, 1};
    bool operator==(const Source& o) const;
  };
  // Pixel corners in the engine's order: bottom left, top left, top right, bottom right; uv in
  // the picture with v up. direct: as triangles, even on the software renderer.
  void Quad(const Vec2 (&corners)[4], const Source& source, Rect uv, const Color (&colors)[4],
            bool direct = false);
  void Quad(const Vec2 (&corners)[4], const Source& source, Rect uv, Color color);
  bool Copy(const Vec2 (&corners)[4], const Source& source, Rect uv, Rgba8 color);
  void SetMod(SDL_Texture* texture, Rgba8 color);
  // A see-through fill of the window on the software renderer, blended in place; false when it
  // is not for this path.
  bool BlendFill(SDL_Rect dst, Rgba8 color);
  // A textured quad exactly as drawn in an earlier frame, relative to its whole-pixel corner.
  struct BakeKey {
    Source source;
    Rect uv;
    Vec2 corners[4];
    bool operator==(const BakeKey& o) const;
  };
  struct BakeKeyHash {
    size_t operator()(const BakeKey& k) const;
  };
  struct Baked {
    SDL_Texture* texture = nullptr;  // owned; null until drawn in two frames
    int w = 0, h = 0;
    uint64_t lastDrawn = 0;
  };
  SDL_Texture* Bake(const BakeKey& key, Baked& baked, int w, int h);
  // A part of a texture copied at its size in a colour other than white (glyphs of a coloured
  // run, outline rings), kept in that colour: the software renderer blends a colour-modulated
  // copy through a slow general blitter, an unmodulated one through a fast one.
  struct TintKey {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    Rgba8 color{};
    bool operator==(const TintKey& o) const;
  };
  struct TintKeyHash {
    size_t operator()(const TintKey& k) const;
  };
  SDL_Texture* Tint(const TintKey& key, Baked& tinted);
  // Whether a quad (by its key's hash) was seen in the frame before: only then is a copy of it
  // worth making. Quads seen once (a sprite that turns on every frame) leave nothing behind.
  bool SeenBefore(uint64_t hash);
  template <class Draw>
  SDL_Texture* RenderInto(Baked& into, int w, int h, SDL_Texture* source, const Draw& draw);
  void DropBaked();

  void SetClip(const Clip& clip);
  void Flush();

  bool WorldToPixel(Vec3 world, Vec2& pixel) const;
  float PixelsPerUnitAt(Vec3 world) const;
  void DrawSprite(const SpriteRenderer& s);
  void DrawLine(const LineRenderer& l);
  void DrawParticles(const ParticleSystem& p);
  void DrawBatch(const CanvasBatch& batch);
  // A renderer below a screen-space canvas: its world positions and sizes are design pixels.
  struct ScreenItem {
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
    int sortingOrder = 0;
  };
  void CollectScreenItems(const UiEventSystem& ui);
  bool IsScreenItem(const void* renderer) const;
  void DrawScreenItem(const ScreenItem& item);
  void DrawImage(const Image& image, const Canvas& root, bool world);
  void DrawLabel(const Label& label, const Canvas& root, bool world);
  Vec2 CanvasToPixel(Vec2 canvasPoint, const Canvas& root, bool world) const;

  SDL_Renderer* renderer_;
  bool software_ = false;
  SdlFonts& fonts_;
  SdlTextures& textures_;
  Letterbox box_;
  const Camera* camera_ = nullptr;
  Clip area_;
  Clip clip_;
  bool clipSet_ = false;
  SDL_Texture* texture_ = nullptr;  // of the vertices collected so far
  std::vector<float> xy_;
  std::vector<Rgba8> colors_;
  std::vector<float> uv_;
  std::vector<int> indices_;
  // The colour and alpha modulation last given to a texture this frame, so runs of glyphs of one
  // colour set it once.
  SDL_Texture* modTexture_ = nullptr;
  Rgba8 modColor_{255, 255, 255, 255};
  std::vector<const CanvasBatch*> worldBatches_, screenBatches_;
  // This frame's renderers below screen canvases, by sorting order, and the same sorted by
  // address for the world pass to leave them out.
  std::vector<ScreenItem> screenItems_;
  std::vector<const void*> screenRenderers_;
  bool screenSpace_ = false;  // drawing a screen item
  std::unordered_map<const Label*, LabelGlyphs> labels_;
  std::unordered_map<BakeKey, Baked, BakeKeyHash> baked_;
  std::unordered_map<TintKey, Baked, TintKeyHash> tinted_;
  std::vector<uint64_t> seenNow_, seenBefore_;  // hashes; the one before sorted
  int64_t bakedPixels_ = 0;
  uint64_t bakedGeneration_ = 0;
  std::vector<Color> runColors_;
  uint64_t frame_ = 0;
  Stats stats_;
  int labelsPlaced_ = 0;
};

}  // namespace engine
