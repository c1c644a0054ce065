#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/backend/sdl/SpriteCatalogue.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SdlFonts;

// Sprite textures by resource path: the PNG at path + ".png" under the resource folder when one
// exists, else the catalogue's generated placeholder. Each path is made once.
class SdlTextures final {
 public:
  SdlTextures(SDL_Renderer* renderer, SdlFonts& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool generated = false;
  };
  const Entry& Get(std::string_view path);
  // A soft white dot for particles.
  const Entry& Dot();
  void Clear();
  size_t size() const { return entries_.size(); }
  // Changes whenever the textures are dropped, so kept texture pointers can tell they are stale.
  uint64_t generation() const { return generation_; }

  // The placeholder picture for a path as a surface (ARGB8888); the caller frees it.
  static SDL_Surface* Generate(const PlaceholderSprite& sprite, SdlFonts* fonts);

 private:
  Entry Make(std::string_view path);

  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  std::map<std::string, Entry, std::less<>> entries_;
  uint64_t generation_ = 0;
};

}  // namespace engine
