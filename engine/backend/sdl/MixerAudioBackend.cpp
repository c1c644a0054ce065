/*
 * Plays voices and music through SDL_mixer, on a device opened either by the caller or by a worker
 * thread. The worker publishes its outcome under a lock, and Settle takes it over on the caller's
 * side; the playback calls go through Settle first, so the state they share needs no lock. Sounds
 * are cached by clip path. voices_ and owner_ tie voices to channels in both directions, and
 * volumes and pauses are worked out afresh from stored values whenever one of them changes.
 */
#include "engine/backend/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/MixerLibrary.h"
#include "engine/backend/sdl/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr const char* kSoundExtensions[] = {".wav", ".ogg"};

// Clamped before scaling to SDL_mixer's range of 0 to 128: 0.5 gives 64, and 1.5 gives 128.
int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
// Negative times become 0, which StopMusic takes as a cut without a fade; 0.25 gives 250.
int Millis(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * 1000))); }

}  // namespace

MixerAudioBackend::MixerAudioBackend() = default;

MixerAudioBackend::~MixerAudioBackend() {
  Settle();
  // After a successful background try Settle has already joined the worker. A thread left here is
  // shutting down a failed try and uses this object, so it must end before the members go.
  if (worker_) SDL_WaitThread(worker_, nullptr);
  if (open_) {
    // Playback stops first, then the sounds are freed while the mixer is still open, then it
    // closes. Cached failures are null and are skipped.
    mix_->HaltMusic();
    mix_->HaltChannel(-1);
    for (auto& [path, m] : streams_)
      if (m) mix_->FreeMusic(m);
    for (auto& [path, c] : chunks_)
      if (c) mix_->FreeChunk(c);
    mix_->CloseAudio();
    mix_->Quit();
  }
  if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Also runs on the worker, so it hands its warning back instead of logging and sets no member but
// mix_. subsystemUp stays false only if the subsystem itself did not start; otherwise a failed try
// still needs Teardown.
bool MixerAudioBackend::TryOpen(std::string& warning, bool& subsystemUp) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warning = std::string("Failed to open audio device 'default': ") + SDL_GetError() +
              "; running silent";
    return false;
  }
  subsystemUp = true;
  // The device is tried with SDL alone first: without one, SDL2_mixer and its libraries (some
  // megabytes) are never loaded.
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  const SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (probe == 0) {
    warning = std::string("Failed to open audio device 'default': ") + SDL_GetError() +
              "; running silent";
    return false;
  }
  // Closed before the mixer opens its own, in case the device takes one user at a time.
  SDL_CloseAudioDevice(probe);
  std::string error;
  mix_ = MixerLibrary::Load(error);
  if (!mix_) {
    warning = "Failed to load audio library '" + std::string(RB_SDL_MIXER_SONAME) + "': " + error +
              "; running silent";
    return false;
  }
  // The result is not checked: missing Ogg support does not stop the device from opening.
  mix_->Init(MIX_INIT_OGG);
  if (mix_->OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    warning = std::string("Failed to open audio device 'default': ") + Mix_GetError() +
              "; running silent";
    return false;
  }
  mix_->AllocateChannels(kChannels);
  mix_->ReserveChannels(1);  // channel 0: the synthesised music
  return true;
}

// SDL's audio shutdown joins its device-watch thread, which sleeps in steps of 100 ms; after a
// failed try nothing needs the subsystem, so nobody waits for it.
int MixerAudioBackend::Teardown(void* self) {
  // mix_ is null if the try ended before the library was loaded; then only the subsystem is shut
  // down.
  if (const MixerLibrary* mix = static_cast<MixerAudioBackend*>(self)->mix_) mix->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return 0;
}

bool MixerAudioBackend::Open() {
  Settle();
  // worker_ stays set after a failed try that needed a shutdown thread, so such a try is not
  // repeated.
  if (open_ || worker_) return open_;
  std::string warning;
  bool subsystemUp = false;
  open_ = TryOpen(warning, subsystemUp);
  // Marks the outcome as handled, so later Settle calls return at once.
  reported_ = true;
  state_ = kKnown;
  if (open_) {
    audioSubsystem_ = true;
    owner_.assign(kChannels, 0);
    return true;
  }
  Log::Warning(warning);
  if (subsystemUp) {
    worker_ = SDL_CreateThread(Teardown, "rb-audio-quit", this);
    // Without a thread the shutdown runs here, and the caller waits for it.
    if (!worker_) Teardown(this);
  }
  return false;
}

int MixerAudioBackend::Work(void* self) {
  auto* b = static_cast<MixerAudioBackend*>(self);
  std::string warning;
  bool subsystemUp = false;
  const bool opened = b->TryOpen(warning, subsystemUp);
  {
    // The outcome is complete before state_ becomes kKnown, so whoever sees that state can read
    // it. The shutdown follows the notification and holds up no waiter.
    std::lock_guard<std::mutex> lock(b->mutex_);
    b->tryOpened_ = opened;
    b->tryWarning_ = std::move(warning);
    b->state_ = kKnown;
  }
  b->known_.notify_all();
  if (!opened && subsystemUp) Teardown(self);
  return 0;
}

void MixerAudioBackend::OpenInBackground() {
  if (state_ != kIdle) return;
  // Set before the thread exists: set afterwards, it could overwrite the worker's kKnown and leave
  // Settle waiting for ever.
  state_ = kOpening;
  worker_ = SDL_CreateThread(Work, "rb-audio-open", this);
  if (!worker_) {
    // Back to idle first, or the Settle inside Open would wait for an outcome that no thread will
    // publish.
    state_ = kIdle;
    Open();
  }
}

void MixerAudioBackend::Settle() {
  if (reported_ || state_ == kIdle) return;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers a worker that finished before this wait began, as well as spurious
    // wake-ups.
    known_.wait(lock, [this] { return state_ == kKnown; });
    open_ = tryOpened_;
  }
  reported_ = true;
  if (open_) {
    audioSubsystem_ = true;
    owner_.assign(kChannels, 0);
    // The opening thread is done with everything; nothing of it runs on.
    SDL_WaitThread(worker_, nullptr);
    worker_ = nullptr;
  } else {
    // worker_ is kept, since its thread may still be in Teardown; the destructor joins it.
    Log::Warning(tryWarning_);
  }
}

void MixerAudioBackend::Poll() {
  if (!reported_ && state_ == kKnown) Settle();
}

bool MixerAudioBackend::isOpen() {
  Settle();
  return open_;
}

// Needs an open mixer. A null result is cached too, so a clip that can't be made is logged once
// and not at every play.
Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.path());
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  for (const char* ext : kSoundExtensions) {
    if (auto bytes = Resources::LoadBytes(clip.path() + ext)) {
      // The sound is read and converted in full before the call returns, so bytes may go
      // afterwards; the final 1 closes the stream.
      chunk =
          mix_->LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
      if (!chunk)
        Log::Warning("Failed to load sound '" + clip.path() + ext + "': " + Mix_GetError());
      // The first file found decides: if a .wav fails to decode, the .ogg is not tried and the
      // sound is synthesised.
      break;
    }
  }
  if (!chunk) {
    // The engine times the clip by its length, so the made-up sound lasts as long.
    const std::vector<uint8_t> wav =
        EncodeWav(SynthesizeClip(clip.path(), kSampleRate, clip.length()), kSampleRate);
    chunk = mix_->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Warning("Failed to make sound '" + clip.path() + "': " + Mix_GetError());
  }
  chunks_.emplace(clip.path(), chunk);
  return chunk;
}

// Null sends PlayMusic to the synthesised loop or chunk instead. It is cached as well, so a file
// added later is not noticed.
Mix_Music* MixerAudioBackend::StreamFor(const AudioClip& clip) {
  auto it = streams_.find(clip.path());
  if (it != streams_.end()) return it->second;
  Mix_Music* music = nullptr;
  for (const char* ext : kSoundExtensions) {
    const std::string file = (Resources::Root() / (clip.path() + ext)).string();
    if (!Resources::LoadBytes(clip.path() + ext)) continue;  // also refuses unsafe paths
    // Streamed from the file, so long music is not held in memory.
    music = mix_->LoadMUS(file.c_str());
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
  // A voice at 0.5 under a master of 0.5 gives 0.25, or 32 of 128.
  if (ch >= 0) mix_->Volume(ch, MixVolume(voices_[voice].volume * master_));
}

void MixerAudioBackend::ApplyMusicVolume() {
  if (!open_ || !music_) return;
  if (musicOnChannel_)
    mix_->Volume(kMusicChannel, MixVolume(musicVolume_ * master_));
  else
    mix_->VolumeMusic(MixVolume(musicVolume_ * master_));
}

void MixerAudioBackend::ApplyPauses() {
  if (!open_) return;
  for (auto& [voice, v] : voices_) {
    const int ch = Channel(voice);
    if (ch < 0) continue;
    // The two reasons for a pause are kept apart, so when the application goes on, a voice paused
    // by itself stays held.
    if (appPaused_ || v.paused)
      mix_->Pause(ch);
    else
      mix_->Resume(ch);
  }
  if (!music_) return;
  const bool hold = appPaused_ || musicPaused_;
  if (musicOnChannel_)
    hold ? mix_->Pause(kMusicChannel) : mix_->Resume(kMusicChannel);
  else
    hold ? mix_->PauseMusic() : mix_->ResumeMusic();
}

void MixerAudioBackend::SetApplicationPaused(bool paused) {
  Settle();
  if (paused == appPaused_) return;
  appPaused_ = paused;
  ApplyPauses();
}

void MixerAudioBackend::PlayVoice(int voice, const AudioClip& clip, float volume, float /*pitch*/,
                                  bool loop) {
  Settle();
  if (!open_) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // The last argument counts repeats, so 0 plays once and -1 without end; FadeInMusic counts
  // plays, hence its 1.
  int ch = mix_->PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: cut the one that has played longest.
    const int oldest = mix_->GroupOldest(-1);
    if (oldest >= 0) {
      mix_->HaltChannel(oldest);
      ch = mix_->PlayChannel(oldest, chunk, loop ? -1 : 0);
    }
  }
  if (ch < 0 || ch >= static_cast<int>(owner_.size())) return;
  // A voice that ended on its own is still listed as owner; its entry goes before the channel
  // changes hands.
  if (owner_[ch] != 0) voices_.erase(owner_[ch]);
  owner_[ch] = voice;
  voices_[voice] = {ch, volume, false};
  // Only after owner_ and voices_ are set, as Channel checks both. A channel keeps the volume of
  // its previous sound until told otherwise.
  ApplyVolume(voice);
  if (appPaused_) mix_->Pause(ch);
}

void MixerAudioBackend::StopVoice(int voice) {
  Settle();
  if (const int ch = Channel(voice); ch >= 0) {
    mix_->HaltChannel(ch);
    owner_[ch] = 0;
  }
  voices_.erase(voice);
}

void MixerAudioBackend::PauseVoice(int voice) {
  Settle();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = true;
  if (const int ch = Channel(voice); ch >= 0) mix_->Pause(ch);
}

void MixerAudioBackend::ResumeVoice(int voice) {
  Settle();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = false;
  // During an application pause only the flag changes; ApplyPauses resumes the voice later.
  if (const int ch = Channel(voice); ch >= 0 && !appPaused_) mix_->Resume(ch);
}

void MixerAudioBackend::SetVoiceVolume(int voice, float volume) {
  Settle();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  ApplyVolume(voice);
}

void MixerAudioBackend::PlayMusic(int music, const AudioClip& clip, float volume, bool loop,
                                  float fadeInSeconds) {
  Settle();
  if (!open_) return;
  // Set before the volume is applied, because ApplyMusicVolume does nothing while music_ is 0.
  music_ = music;
  musicVolume_ = volume;
  musicPaused_ = false;
  if (Mix_Music* stream = StreamFor(clip)) {
    musicOnChannel_ = false;
    // SDL_mixer would block this thread until a running fade-out ends; cut its tail instead.
    if (mix_->FadingMusic() == MIX_FADING_OUT) mix_->HaltMusic();
    // Before the start, since the fade-in rises to this volume.
    ApplyMusicVolume();
    if (mix_->FadeInMusic(stream, loop ? -1 : 1, Millis(fadeInSeconds)) != 0)
      Log::Warning("Failed to play music '" + clip.path() + "': " + Mix_GetError());
  } else if (Mix_Chunk* chunk = Chunk(clip)) {
    musicOnChannel_ = true;
    ApplyMusicVolume();
    mix_->FadeInChannel(kMusicChannel, chunk, loop ? -1 : 0, Millis(fadeInSeconds));
  }
  // Newly started music runs, so it has to be held at once if the application is paused.
  if (appPaused_) ApplyPauses();
}

void MixerAudioBackend::StopMusic(int music, float fadeOutSeconds) {
  Settle();
  // A late stop for music that has been replaced is ignored and leaves the current one playing.
  if (!open_ || music != music_) return;
  const int ms = Millis(fadeOutSeconds);
  if (musicOnChannel_)
    ms > 0 ? mix_->FadeOutChannel(kMusicChannel, ms) : mix_->HaltChannel(kMusicChannel);
  else
    ms > 0 ? mix_->FadeOutMusic(ms) : mix_->HaltMusic();
  // Cleared while a fade may still be running, so later volume and pause changes leave the tail
  // alone.
  music_ = 0;
}

void MixerAudioBackend::PauseMusic() {
  Settle();
  musicPaused_ = true;
  ApplyPauses();
}

void MixerAudioBackend::ResumeMusic() {
  Settle();
  musicPaused_ = false;
  ApplyPauses();
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  Settle();
  master_ = std::clamp(volume, 0.0f, 1.0f);
  // Voices store their volume without the master, so going to 0 and back loses nothing.
  for (auto& [voice, v] : voices_) ApplyVolume(voice);
  ApplyMusicVolume();
}

int MixerAudioBackend::playingChannels() {
  Settle();
  // Counts channels, so the synthesised music is included and the music stream is not.
  return open_ ? mix_->Playing(-1) : 0;
}

}  // namespace engine
