#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/SpriteCatalogue.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SdlFonts;

// Sprite textures by resource path: the PNG at path + ".png" under the resource folder when one
// exists, else the catalogue's generated placeholder. Each path is made once.
//
// With atlases on (a GPU renderer), pictures up to kMaxAtlasPicture pixels on a side share atlas
// pages, so that a run of sprites of different pictures is one draw call. Each picture keeps a
// one-pixel border of copies of its edge texels around it: filtering at its edge then reads what
// a texture of its own would clamp to, so it draws the same as one. The software renderer gets a
// texture per picture: it draws quad by quad anyway, and copies a picture at its size through a
// blitter that wants the picture's own texture.
class SdlTextures final {
 public:
  static constexpr int kAtlasSize = 2048;
  static constexpr int kMaxAtlasPicture = 256;

  SdlTextures(SDL_Renderer* renderer, SdlFonts& fonts, bool atlases = false);
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;  // the picture's own, or the atlas page it is on
    Rect region{0, 0, 1, 1};         // the picture's part of the texture, texture units, v down
    int width = 0, height = 0;       // the picture's pixels
    bool generated = false;
    bool inAtlas = false;
  };
  const Entry& Get(std::string_view path);
  // A soft white dot for particles.
  const Entry& Dot();
  void Clear();
  size_t size() const { return entries_.size(); }
  size_t atlasPages() const { return pages_.size(); }
  // Changes whenever the textures are dropped, so kept texture pointers can tell they are stale.
  uint64_t generation() const { return generation_; }

  // The placeholder picture for a path as a surface (ARGB8888); the caller frees it.
  static SDL_Surface* Generate(const PlaceholderSprite& sprite, SdlFonts* fonts);

 private:
  struct Page;
  Entry Make(std::string_view path);
  Entry FromSurface(SDL_Surface* surface, std::string_view what);
  bool PlaceInAtlas(SDL_Surface* surface, Entry& e);

  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  bool atlases_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::unique_ptr<Page>> pages_;
  uint64_t generation_ = 0;
};

}  // namespace engine
