#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct SDL_Thread;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerLibrary;

// The engine's sound through SDL2_mixer. Voices take pooled channels (the longest-playing one is
// cut when all are busy); music is SDL_mixer's music stream when a sound file exists, else a
// synthesised loop on a reserved channel, both with fades. Clips load from the resource folder
// (path + ".wav" or ".ogg"); a clip with no file is synthesised from its path.
//
// With no audio device (none present, or refused) or no SDL2_mixer library it logs one warning
// and every call does nothing, so the game runs silent rather than failing.
class MixerAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;  // one is the synthesised music's
  static constexpr int kSampleRate = 44100;

  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  // Tries the device once, then loads SDL2_mixer; false (with a warning) when either fails. A
  // failed try costs the caller no wait: the audio subsystem is shut down on a thread of its own,
  // joined at destruction.
  bool Open();
  // The same try on a thread of its own, so the window opens meanwhile. Every call below first
  // waits for the try's outcome (not for a failed try's shutdown); Poll logs the warning of a
  // failed try once its outcome is known, without waiting.
  void OpenInBackground();
  void Poll();
  bool isOpen();

  // The application's own pause (focus lost, minimised): everything holds, then goes on as the
  // engine last left it.
  void SetApplicationPaused(bool paused);

  void PlayVoice(int voice, const AudioClip& clip, float volume, float pitch, bool loop) override;
  void StopVoice(int voice) override;
  void PauseVoice(int voice) override;
  void ResumeVoice(int voice) override;
  void SetVoiceVolume(int voice, float volume) override;
  void PlayMusic(int music, const AudioClip& clip, float volume, bool loop,
                 float fadeInSeconds) override;
  void StopMusic(int music, float fadeOutSeconds) override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void SetMasterVolume(float volume) override;

  int playingChannels();
  size_t cachedClips() const { return chunks_.size(); }

 private:
  struct VoiceState {
    int channel = -1;
    float volume = 1;
    bool paused = false;
  };
  // The try itself, on whichever thread; on failure the subsystem is left for Teardown.
  bool TryOpen(std::string& warning, bool& subsystemUp);
  static int Work(void* self);
  static int Teardown(void* self);
  // Waits for a background try's outcome; logs it once.
  void Settle();

  Mix_Chunk* Chunk(const AudioClip& clip);
  Mix_Music* StreamFor(const AudioClip& clip);
  int Channel(int voice) const;
  void ApplyVolume(int voice);
  void ApplyMusicVolume();
  void ApplyPauses();

  const MixerLibrary* mix_ = nullptr;
  bool open_ = false;
  bool audioSubsystem_ = false;
  SDL_Thread* worker_ = nullptr;  // a background try, or the shutdown after a failed one

  enum State : int { kIdle, kOpening, kKnown };
  std::atomic<int> state_{kIdle};
  std::mutex mutex_;
  std::condition_variable known_;
  bool tryOpened_ = false;  // the outcome, under mutex_ until state_ is kKnown
  std::string tryWarning_;
  bool reported_ = false;

  bool appPaused_ = false;
  float master_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> streams_;
  std::map<int, VoiceState> voices_;
  std::vector<int> owner_;  // voice on each channel, 0 for none

  int music_ = 0;
  float musicVolume_ = 1;
  bool musicPaused_ = false;
  bool musicOnChannel_ = false;  // the synthesised loop on channel 0 rather than the stream
};

}  // namespace engine
