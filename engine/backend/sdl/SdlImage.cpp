/*
 * Decodes an image file into a tightly packed RGBA array. The loaded surface is converted to one
 * fixed byte order, copied out and freed, so no SDL object outlives the call. Either failure,
 * loading or converting, logs a warning and returns an empty optional.
 */
#include "engine/backend/sdl/SdlImage.h"

#include <SDL.h>

#include <cstring>

#include "engine/backend/sdl/ImageLibrary.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<RgbaImage> LoadImageFile(const std::string& path) {
  std::string noImage;
  const ImageLibrary* library = ImageLibrary::Load(noImage);
  SDL_Surface* loaded = library ? library->LoadFile(path.c_str()) : nullptr;
  if (!loaded) {
    Log::Warning("Failed to load image '" + path + "': " + (library ? IMG_GetError() : noImage));
    return std::nullopt;
  }
  // RGBA32 is R, G, B, A in memory order on any host.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Warning("Failed to convert image '" + path + "': " + SDL_GetError());
    return std::nullopt;
  }
  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  // SDL may pad rows, so the source steps by pitch bytes while the array steps by w pixels; one
  // copy of the whole block would skew the picture.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
