/*
 * Opens the mixer shared library at run time and fills a table of function pointers from it, which
 * callers then use in place of linked calls. The table is published only when every name has
 * resolved, so a caller that gets a non-null pointer can call through any of its fields without
 * checking them.
 */
#include "engine/backend/sdl/MixerLibrary.h"

#include <SDL.h>

#include <memory>
#include <mutex>

namespace engine {
namespace {

// The soname every SDL2_mixer 2.x has on Linux, then the file this build linked against.
constexpr const char* kLibraryFiles[] = {RB_SDL_MIXER_SONAME, RB_SDL_MIXER_FILE};

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
  static std::mutex mutex;
  static const MixerLibrary* loaded = nullptr;
  // Held for the whole load, so a second thread waits here and then finds the finished table
  // instead of opening the library again.
  std::lock_guard<std::mutex> lock(mutex);
  if (loaded) return loaded;
  // The constructor is private, which std::make_unique could not reach. Each failed return frees
  // the table, but not the library handle.
  auto lib = std::unique_ptr<MixerLibrary>(new MixerLibrary());
  // The first name that opens wins; an empty one is passed over.
  for (const char* file : kLibraryFiles)
    if (!lib->handle_ && *file) lib->handle_ = SDL_LoadObject(file);
  if (!lib->handle_) {
    error = SDL_GetError();
    return nullptr;
  }
  bool complete = true;
  auto resolve = [&](auto& fn, const char* name) {
    // The cast takes its type from the field, so each pointer keeps its declared signature.
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
        SDL_LoadFunction(lib->handle_, name));
    // Later misses leave the first missing name in error.
    if (!fn && complete) {
      error = std::string("no ") + name + " in " + RB_SDL_MIXER_SONAME;
      complete = false;
    }
  };
  // clang-format off
  resolve(lib->Init, "Mix_Init");
  resolve(lib->Quit, "Mix_Quit");
  resolve(lib->OpenAudio, "Mix_OpenAudio");
  resolve(lib->CloseAudio, "Mix_CloseAudio");
  resolve(lib->AllocateChannels, "Mix_AllocateChannels");
  resolve(lib->ReserveChannels, "Mix_ReserveChannels");
  resolve(lib->LoadWAV_RW, "Mix_LoadWAV_RW");
  resolve(lib->LoadMUS, "Mix_LoadMUS");
  resolve(lib->FreeChunk, "Mix_FreeChunk");
  resolve(lib->FreeMusic, "Mix_FreeMusic");
  resolve(lib->PlayChannel, "Mix_PlayChannel");
  resolve(lib->FadeInChannel, "Mix_FadeInChannel");
  resolve(lib->FadeInMusic, "Mix_FadeInMusic");
  resolve(lib->GroupOldest, "Mix_GroupOldest");
  resolve(lib->Volume, "Mix_Volume");
  resolve(lib->VolumeMusic, "Mix_VolumeMusic");
  resolve(lib->HaltChannel, "Mix_HaltChannel");
  resolve(lib->HaltMusic, "Mix_HaltMusic");
  resolve(lib->FadeOutChannel, "Mix_FadeOutChannel");
  resolve(lib->FadeOutMusic, "Mix_FadeOutMusic");
  resolve(lib->FadingMusic, "Mix_FadingMusic");
  resolve(lib->Pause, "Mix_Pause");
  resolve(lib->Resume, "Mix_Resume");
  resolve(lib->PauseMusic, "Mix_PauseMusic");
  resolve(lib->ResumeMusic, "Mix_ResumeMusic");
  resolve(lib->Playing, "Mix_Playing");
  // clang-format on
  if (!complete) {
    SDL_UnloadObject(lib->handle_);  // nothing of it ran yet
    return nullptr;
  }
  // Ownership ends here: the table is never deleted, so returned pointers stay valid.
  loaded = lib.release();
  return loaded;
}

}  // namespace engine
