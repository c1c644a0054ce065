/*
 * Opens SDL2_image at run time and fills a table of function pointers from it, giving each caller
 * the same table once a load has fully succeeded. A candidate is built aside and published only
 * after its symbols resolve and PNG support starts, so no caller sees a half-filled one.
 */
#include "engine/backend/sdl/ImageLibrary.h"

#include <SDL.h>

#include <memory>
#include <mutex>

namespace engine {
namespace {

constexpr const char* kLibraryFiles[] = {RB_SDL_IMAGE_SONAME, RB_SDL_IMAGE_FILE};

}  // namespace

const ImageLibrary* ImageLibrary::Load(std::string& error) {
  static std::mutex mutex;
  static const ImageLibrary* loaded = nullptr;
  std::lock_guard<std::mutex> lock(mutex);
  if (loaded) return loaded;
  auto lib = std::unique_ptr<ImageLibrary>(new ImageLibrary());
  for (const char* file : kLibraryFiles)
    if (!lib->handle_ && *file) lib->handle_ = SDL_LoadObject(file);
  if (!lib->handle_) {
    error = SDL_GetError();
    return nullptr;
  }
  // The pointer type comes from the member being filled, which keeps each signature tied to the
  // SDL_image header.
  auto resolve = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
        SDL_LoadFunction(lib->handle_, name));
    return fn != nullptr;
  };
  auto init = reinterpret_cast<decltype(&::IMG_Init)>(SDL_LoadFunction(lib->handle_, "IMG_Init"));
  if (!init || !resolve(lib->LoadFile, "IMG_Load") || !resolve(lib->LoadRW, "IMG_Load_RW") ||
      !resolve(lib->SavePNG, "IMG_SavePNG") || !resolve(lib->SavePNG_RW, "IMG_SavePNG_RW")) {
    error = std::string("a function is missing from ") + RB_SDL_IMAGE_SONAME;
    SDL_UnloadObject(lib->handle_);  // nothing of it ran yet
    return nullptr;
  }
  if ((init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("no PNG support: ") + SDL_GetError();
    return nullptr;  // kept loaded: IMG_Init may have started something
  }
  // The static pointer takes ownership and is never deleted, so returned pointers stay valid.
  loaded = lib.release();
  return loaded;
}

}  // namespace engine
