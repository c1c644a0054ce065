#include "engine/backend/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr const char* kSoundExtensions[] = {".wav", ".ogg"};

int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
int Millis(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * 1000))); }

}  // namespace

MixerAudioBackend::~MixerAudioBackend() {
  if (open_) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, m] : streams_)
      if (m) Mix_FreeMusic(m);
    for (auto& [path, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Failed to open audio device 'default': ") + SDL_GetError() +
                 "; running silent");
    return false;
  }
  audioSubsystem_ = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("Failed to open audio device 'default': ") + Mix_GetError() +
                 "; running silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem_ = false;
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // channel 0: the synthesised music
  owner_.assign(kChannels, 0);
  return true;
}

Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.path());
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  for (const char* ext : kSoundExtensions) {
    if (auto bytes = Resources::LoadBytes(clip.path() + ext)) {
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
      if (!chunk)
        Log::Warning("Failed to load sound '" + clip.path() + ext + "': " + Mix_GetError());
      break;
    }
  }
  if (!chunk) {
    // The engine times the clip by its length, so the made-up sound lasts as long.
    const std::vector<uint8_t> wav =
        EncodeWav(SynthesizeClip(clip.path(), kSampleRate, clip.length()), kSampleRate);
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Warning("Failed to make sound '" + clip.path() + "': " + Mix_GetError());
  }
  chunks_.emplace(clip.path(), chunk);
  return chunk;
}

Mix_Music* MixerAudioBackend::StreamFor(const AudioClip& clip) {
  auto it = streams_.find(clip.path());
  if (it != streams_.end()) return it->second;
  Mix_Music* music = nullptr;
  for (const char* ext : kSoundExtensions) {
    const std::string file = (Resources::Root() / (clip.path() + ext)).string();
    if (!Resources::LoadBytes(clip.path() + ext)) continue;  // also refuses unsafe paths
    // Streamed from the file, so long music is not held in memory.
    music = Mix_LoadMUS(file.c_str());
    if (!music) Log::Warning("Failed to load music '" + clip.path() + ext + "': " + Mix_GetError());
    break;
  }
  streams_.emplace(clip.path(), music);
  return music;
}

int MixerAudioBackend::Channel(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.channel < 0) return -1;
  // A channel that finished on its own may have gone to another voice since.
  return owner_[it->second.channel] == voice ? it->second.channel : -1;
}

void MixerAudioBackend::ApplyVolume(int voice) {
  const int ch = Channel(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(voices_[voice].volume * master_));
}

void MixerAudioBackend::ApplyMusicVolume() {
  if (!open_ || !music_) return;
  if (musicOnChannel_)
    Mix_Volume(kMusicChannel, MixVolume(musicVolume_ * master_));
  else
    Mix_VolumeMusic(MixVolume(musicVolume_ * master_));
}

void MixerAudioBackend::ApplyPauses() {
  if (!open_) return;
  for (auto& [voice, v] : voices_) {
    const int ch = Channel(voice);
    if (ch < 0) continue;
    if (appPaused_ || v.paused)
      Mix_Pause(ch);
    else
      Mix_Resume(ch);
  }
  if (!music_) return;
  const bool hold = appPaused_ || musicPaused_;
  if (musicOnChannel_)
    hold ? Mix_Pause(kMusicChannel) : Mix_Resume(kMusicChannel);
  else
    hold ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void MixerAudioBackend::SetApplicationPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  ApplyPauses();
}

void MixerAudioBackend::PlayVoice(int voice, const AudioClip& clip, float volume, float /*pitch*/,
                                  bool loop) {
  if (!open_) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: cut the one that has played longest.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      ch = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
    }
  }
  if (ch < 0 || ch >= static_cast<int>(owner_.size())) return;
  if (owner_[ch] != 0) voices_.erase(owner_[ch]);
  owner_[ch] = voice;
  voices_[voice] = {ch, volume, false};
  ApplyVolume(voice);
  if (appPaused_) Mix_Pause(ch);
}

void MixerAudioBackend::StopVoice(int voice) {
  if (const int ch = Channel(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    owner_[ch] = 0;
  }
  voices_.erase(voice);
}

void MixerAudioBackend::PauseVoice(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = true;
  if (const int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudioBackend::ResumeVoice(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = false;
  if (const int ch = Channel(voice); ch >= 0 && !appPaused_) Mix_Resume(ch);
}

void MixerAudioBackend::SetVoiceVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  ApplyVolume(voice);
}

void MixerAudioBackend::PlayMusic(int music, const AudioClip& clip, float volume, bool loop,
                                  float fadeInSeconds) {
  if (!open_) return;
  music_ = music;
  musicVolume_ = volume;
  musicPaused_ = false;
  if (Mix_Music* stream = StreamFor(clip)) {
    musicOnChannel_ = false;
    // SDL_mixer would block this thread until a running fade-out ends; cut its tail instead.
    if (Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
    ApplyMusicVolume();
    if (Mix_FadeInMusic(stream, loop ? -1 : 1, Millis(fadeInSeconds)) != 0)
      Log::Warning("Failed to play music '" + clip.path() + "': " + Mix_GetError());
  } else if (Mix_Chunk* chunk = Chunk(clip)) {
    musicOnChannel_ = true;
    ApplyMusicVolume();
    Mix_FadeInChannel(kMusicChannel, chunk, loop ? -1 : 0, Millis(fadeInSeconds));
  }
  if (appPaused_) ApplyPauses();
}

void MixerAudioBackend::StopMusic(int music, float fadeOutSeconds) {
  if (!open_ || music != music_) return;
  const int ms = Millis(fadeOutSeconds);
  if (musicOnChannel_)
    ms > 0 ? Mix_FadeOutChannel(kMusicChannel, ms) : Mix_HaltChannel(kMusicChannel);
  else
    ms > 0 ? Mix_FadeOutMusic(ms) : Mix_HaltMusic();
  music_ = 0;
}

void MixerAudioBackend::PauseMusic() {
  musicPaused_ = true;
  ApplyPauses();
}

void MixerAudioBackend::ResumeMusic() {
  musicPaused_ = false;
  ApplyPauses();
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& [voice, v] : voices_) ApplyVolume(voice);
  ApplyMusicVolume();
}

int MixerAudioBackend::playingChannels() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace engine
