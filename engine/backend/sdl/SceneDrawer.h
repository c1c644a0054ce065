#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/core/Engine.h"

struct SDL_Renderer;
struct SDL_Texture;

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
struct CanvasBatch;
struct Affine2D;

// Draws one frame of the engine's render and UI data into the letterboxed design area:
//   1. the world through the main camera: sprites, lines and particles in the render registry's
//      order, with world-space canvases merged in by sorting order (sprites first on a tie);
//   2. the screen-space canvases, in the UI's batch order, over the world.
// Everything is clipped to the design area, UI graphics also to their masks. Quads are collected
// into one vertex list per texture and clip and sent with SDL_RenderGeometry.
class SceneDrawer final {
 public:
  SceneDrawer(SDL_Renderer* renderer, SdlFonts& fonts, SdlTextures& textures)
      : renderer_(renderer), fonts_(fonts), textures_(textures) {}

  void Draw(Engine& engine, const Letterbox& box);

  struct Stats {
    int sprites = 0, lines = 0, particles = 0, graphics = 0, glyphs = 0, batches = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Rgba8 {
    uint8_t r, g, b, a;
  };
  struct Clip {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Clip&) const = default;
  };

  // Pixel corners in the engine's order: bottom left, top left, top right, bottom right.
  void Quad(const Vec2 (&corners)[4], SDL_Texture* texture, Rect uv, const Color (&colors)[4]);
  void Quad(const Vec2 (&corners)[4], SDL_Texture* texture, Rect uv, Color color);
  void SetClip(const Clip& clip);
  void Flush();

  bool WorldToPixel(Vec3 world, Vec2& pixel) const;
  float PixelsPerUnitAt(Vec3 world) const;
  void DrawSprite(const SpriteRenderer& s);
  void DrawLine(const LineRenderer& l);
  void DrawParticles(const ParticleSystem& p);
  void DrawBatch(const CanvasBatch& batch);
  void DrawImage(const Image& image, const Canvas& root, bool world);
  void DrawLabel(const Label& label, const Canvas& root, bool world);
  Vec2 CanvasToPixel(Vec2 canvasPoint, const Canvas& root, bool world) const;

  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  SdlTextures& textures_;
  Letterbox box_;
  const Camera* camera_ = nullptr;
  Clip area_;
  Clip clip_;
  bool clipSet_ = false;
  SDL_Texture* texture_ = nullptr;
  std::vector<float> xy_;
  std::vector<Rgba8> colors_;
  std::vector<float> uv_;
  std::vector<int> indices_;
  Stats stats_;
};

}  // namespace engine
