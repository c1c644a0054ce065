/*
 * Keeps the live voices and the single music stream, counts down their remaining seconds once per
 * frame and passes changes on to the back end. A voice is alive exactly as long as it is in
 * voices_, so calls with an ended id do nothing. It runs only when neither paused by its owner nor
 * held by the listener; after the start, pause and resume reach the back end only when that
 * combined state flips.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Sums of frame deltas must not leave a clip playing for one extra frame.
constexpr double kEpsilon = 1e-6;

// The lower bound keeps the division finite at pitch 0, and the sign of the pitch does not matter:
// a 2 s clip lasts 1 s at pitch 2 or -2, and 200 s at pitch 0.
double PeriodOf(const AudioClip& clip, float pitch) {
  return clip.length() / std::max(0.01, std::fabs(static_cast<double>(pitch)));
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {
  hook_ = engine_.AddFrameHook(FramePhase::AfterLateUpdate,
                               [this] { Tick(engine_.time().unscaledDelta); });
}

// The hook's lambda captures this, so it must not outlive the object.
AudioSystem::~AudioSystem() { engine_.RemoveFrameHook(hook_); }

AudioSystem& AudioSystem::Get() { return Engine::Get().Service<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Null installs the silent back end, so backend_ is never null and the other methods use it
  // unchecked.
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioSystem::Voice* AudioSystem::FindVoice(int voice) {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(int voice) const {
  for (const auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

int AudioSystem::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop,
                            bool ignoreListenerPause) {
  Voice v;
  v.id = ++nextVoice_;
  v.period = PeriodOf(clip, pitch);
  v.length = clip.length();
  v.pitch = pitch;
  v.remaining = v.period;
  v.loop = loop;
  v.ignoreListenerPause = ignoreListenerPause;
  v.held = listenerPause_ && !ignoreListenerPause;
  v.startFrame = engine_.time().frameCount;
  voices_.push_back(v);
  backend_->PlayVoice(v.id, clip, volume, pitch, loop);
  // PlayVoice carries no paused state, so a voice born during the listener pause is started and
  // then paused at once.
  if (v.held) backend_->PauseVoice(v.id);
  return v.id;
}

void AudioSystem::StopVoice(int voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [voice](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  voices_.erase(it);
  backend_->StopVoice(voice);
}

void AudioSystem::SetVoicePaused(int voice, bool paused) {
  Voice* v = FindVoice(voice);
  if (!v || v->paused == paused) return;
  const bool wasRunning = v->running();
  v->paused = paused;
  if (wasRunning && !v->running()) backend_->PauseVoice(voice);
  if (!wasRunning && v->running()) backend_->ResumeVoice(voice);
}

void AudioSystem::SetVoiceVolume(int voice, float volume) {
  if (FindVoice(voice)) backend_->SetVoiceVolume(voice, volume);
}

void AudioSystem::SetVoicePitch(int voice, float pitch) {
  Voice* v = FindVoice(voice);
  if (!v || v->pitch == pitch) return;
  // With 3 s left of a 4 s clip at pitch 1, a change to pitch 2 takes the period from 4 to 2 and
  // the remaining time from 3 to 1.5.
  const double period = v->length / std::max(0.01, std::fabs(static_cast<double>(pitch)));
  // The part of the pass still to play stays the same part of the clip.
  if (v->period > 0) v->remaining *= period / v->period;
  v->period = period;
  v->pitch = pitch;
  backend_->SetVoicePitch(voice, pitch);
}

bool AudioSystem::IsVoiceAlive(int voice) const {
  return voice != 0 && FindVoice(voice) != nullptr;
}

void AudioSystem::SetListenerPause(bool pause) {
  if (listenerPause_ == pause) return;
  listenerPause_ = pause;
  for (auto& v : voices_) {
    if (v.ignoreListenerPause) continue;
    const bool wasRunning = v.running();
    // A voice that its owner has also paused stays paused when the hold is lifted, since running()
    // remains false and no resume is sent.
    v.held = pause;
    if (wasRunning && !v.running()) backend_->PauseVoice(v.id);
    if (!wasRunning && v.running()) backend_->ResumeVoice(v.id);
  }
  if (music_) {
    const bool wasRunning = music_->running();
    music_->held = pause;
    if (wasRunning && !music_->running()) backend_->PauseMusic();
    if (!wasRunning && music_->running()) backend_->ResumeMusic();
  }
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = Mathf::Clamp01(volume);
  backend_->SetMasterVolume(listenerVolume_);
}

int AudioSystem::PlayMusic(const AudioClip& clip, float volume, bool loop, float fadeIn,
                           float fadeOut) {
  // The outgoing stream fades by the musicFadeOut_ given at its own start, so it must be stopped
  // before the new value is stored below.
  if (music_) StopMusic(music_->id);
  music_ = std::make_unique<Voice>();
  music_->id = ++nextMusic_;
  music_->period = PeriodOf(clip, 1);
  music_->remaining = music_->period;
  music_->loop = loop;
  music_->held = listenerPause_;
  music_->startFrame = engine_.time().frameCount;
  musicFadeOut_ = std::max(0.0f, fadeOut);
  backend_->PlayMusic(music_->id, clip, volume, loop, std::max(0.0f, fadeIn));
  if (music_->held) backend_->PauseMusic();
  return music_->id;
}

bool AudioSystem::StopMusic(int music, float fadeOut) {
  // Stream ids start at 1, so 0, which currentMusic returns for silence, matches nothing and gives
  // false.
  if (!music_ || music_->id != music) return false;
  music_.reset();
  backend_->StopMusic(music, std::max(0.0f, fadeOut));
  return true;
}

bool AudioSystem::StopMusic(int music) { return StopMusic(music, musicFadeOut_); }

void AudioSystem::SetMusicPaused(bool paused) {
  if (!music_ || music_->paused == paused) return;
  const bool wasRunning = music_->running();
  music_->paused = paused;
  if (wasRunning && !music_->running()) backend_->PauseMusic();
  if (!wasRunning && music_->running()) backend_->ResumeMusic();
}

int AudioSystem::PlayChannelSound(const AudioClip& clip, float volume) {
  // Ended sounds are weeded out on each new one, so the list does not grow with everything ever
  // played.
  std::erase_if(channelSounds_, [this](int id) { return !IsVoiceAlive(id); });
  const int id = StartVoice(clip, volume, 1, false, false);
  channelSounds_.push_back(id);
  return id;
}

void AudioSystem::StopChannelSounds() {
  // A moved-from vector has unspecified contents, hence the explicit clear after the move.
  const std::vector<int> ids = std::move(channelSounds_);
  channelSounds_.clear();
  for (int id : ids) StopVoice(id);
}

void AudioSystem::SetChannelSoundsPaused(bool paused) {
  for (int id : channelSounds_) SetVoicePaused(id, paused);
}

void AudioSystem::Tick(double dt) {
  const int64_t frame = engine_.time().frameCount;
  const auto advance = [&](Voice& v) {  // true when the voice has ended
    // A voice started in this frame is not charged for the frame's delta, so it keeps its full
    // period until the next one.
    if (!v.running() || v.startFrame == frame) return false;
    v.remaining -= dt;
    if (v.remaining > kEpsilon) return false;
    if (!v.loop) return true;
    // A looping clip of no length would divide by zero below; it stays alive at 0 until stopped.
    // For a period of 0.5 and a remaining time of -1.2, the floor gives 2 periods, which leads to
    // -0.2, and the while loop adds one more, leaving 0.3.
    if (v.period <= 0) {
      v.remaining = 0;
      return false;
    }
    // Whole periods at once: a tiny period (a short clip at a high pitch) must not loop for long.
    v.remaining += std::floor((kEpsilon - v.remaining) / v.period) * v.period;
    while (v.remaining <= kEpsilon) v.remaining += v.period;
    return false;
  };
  // StopVoice erases from voices_, which would invalidate the loop walking it, so the ended ids
  // are collected first.
  std::vector<int> ended;
  for (auto& v : voices_)
    if (advance(v)) ended.push_back(v.id);
  for (int id : ended) StopVoice(id);
  // The clip has already run out, so the stored fade-out is bypassed with 0.
  if (music_ && advance(*music_)) StopMusic(music_->id, 0);
}

}  // namespace engine
