#pragma once

#include <SDL_image.h>

#include <string>

namespace engine {

// SDL2_image, loaded when a picture file is first read or written (a PNG sprite, a screenshot)
// instead of with the program: with its codecs it brings ten libraries that a run drawing only
// generated pictures never needs. Loaded once per process, with PNG support started, and never
// unloaded, like MixerLibrary.
class ImageLibrary final {
 public:
  // The library by its soname, then by the file the build found; null with the reason in error.
  // Thread-safe; a failed load is tried again on the next call.
  static const ImageLibrary* Load(std::string& error);
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;

  decltype(&::IMG_Load) LoadFile = nullptr;
  decltype(&::IMG_Load_RW) LoadRW = nullptr;
  decltype(&::IMG_SavePNG) SavePNG = nullptr;
  decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;

 private:
  ImageLibrary() = default;
  void* handle_ = nullptr;
};

}  // namespace engine
