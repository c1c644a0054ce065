#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL2_mixer, loaded when audio is opened instead of with the program: it brings a codec and a
// synthesiser with some twenty libraries of their own, which a program that never opens audio
// (tests, benchmarks, a run without a device) should not load at start. Only the functions the
// back end calls; each has the type of its declaration in SDL_mixer.h.
//
// Loaded once per process and never unloaded: its dependencies (glib among them) keep global
// state that does not survive being unloaded.
class MixerLibrary final {
 public:
  // The library by its soname, then by the file the build found; null with the reason in error.
  // Thread-safe; a failed load is tried again on the next call.
  static const MixerLibrary* Load(std::string& error);
  MixerLibrary(const MixerLibrary&) = delete;
  MixerLibrary& operator=(const MixerLibrary&) = delete;

  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_FadeInChannel) FadeInChannel = nullptr;
  decltype(&::Mix_FadeInMusic) FadeInMusic = nullptr;
  decltype(&::Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_FadeOutChannel) FadeOutChannel = nullptr;
  decltype(&::Mix_FadeOutMusic) FadeOutMusic = nullptr;
  decltype(&::Mix_FadingMusic) FadingMusic = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;

 private:
  MixerLibrary() = default;
  void* handle_ = nullptr;
};

}  // namespace engine
