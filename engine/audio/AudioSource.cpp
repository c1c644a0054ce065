/*
 * Maps one component onto voices of the AudioSystem: a main voice for the clip and a list of
 * one-shots, each with its own volume scale. The source keeps only ids, and the system drops a
 * finished voice without telling it, so an id here may be stale; the system ignores such ids.
 * Stop, isPlaying and the setters look the system up with FindService and return early when there
 * is none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::Prune() const {
  if (oneShots_.empty()) return;
  AudioSystem& a = AudioSystem::Get();
  std::erase_if(oneShots_, [&a](const auto& s) { return !a.IsVoiceAlive(s.first); });
}

void AudioSource::Play() {
  // Set before the checks, so even a refused Play keeps Start from playing automatically.
  everPlayed_ = true;
  if (!isActiveAndEnabled()) {
    Log::Warning("Failed to play audio source '" + name() + "': it is disabled or inactive");
    return;
  }
  if (!clip_) {
    Log::Warning("Failed to play audio source '" + name() + "': no clip");
    return;
  }
  AudioSystem& a = AudioSystem::Get();
  if (voice_) a.StopVoice(voice_);
  // Play lifts a pause for the one-shots too. Were they left paused, a later UnPause would return
  // early, because paused_ is already false, and they would stay silent.
  if (paused_) {
    paused_ = false;
    Prune();
    for (const auto& s : oneShots_) a.SetVoicePaused(s.first, false);
  }
  voice_ = a.StartVoice(*clip_, volume_, pitch_, loop_, ignoreListenerPause_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  everPlayed_ = true;
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Failed to play audio source '" + name() + "': it is disabled or inactive");
    return;
  }
  Prune();
  const int id = AudioSystem::Get().StartVoice(*clip, volume_ * volumeScale, pitch_, false,
                                               ignoreListenerPause_);
  oneShots_.emplace_back(id, volumeScale);
}

void AudioSource::Stop() {
  AudioSystem* a = Engine::Get().FindService<AudioSystem>();
  paused_ = false;
  if (!a) return;
  if (voice_) a->StopVoice(voice_);
  voice_ = 0;
  for (const auto& s : oneShots_) a->StopVoice(s.first);
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  AudioSystem& a = AudioSystem::Get();
  if (voice_) a.SetVoicePaused(voice_, true);
  Prune();
  for (const auto& s : oneShots_) a.SetVoicePaused(s.first, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioSystem& a = AudioSystem::Get();
  if (voice_) a.SetVoicePaused(voice_, false);
  Prune();
  for (const auto& s : oneShots_) a.SetVoicePaused(s.first, false);
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  const AudioSystem* a = Engine::Get().FindService<AudioSystem>();
  if (!a) return false;
  if (a->IsVoiceAlive(voice_)) return true;
  for (const auto& s : oneShots_)
    if (a->IsVoiceAlive(s.first)) return true;
  return false;
}

void AudioSource::SetVolume(float volume) {
  volume_ = Mathf::Clamp01(volume);
  AudioSystem* a = Engine::Get().FindService<AudioSystem>();
  if (!a) return;
  if (voice_) a->SetVoiceVolume(voice_, volume_);
  Prune();
  // The scale is relative to the source's volume: volume 0.5 and scale 0.5 give 0.25.
  for (const auto& s : oneShots_) a->SetVoiceVolume(s.first, volume_ * s.second);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  AudioSystem* a = Engine::Get().FindService<AudioSystem>();
  if (!a) return;
  if (voice_) a->SetVoicePitch(voice_, pitch_);
  Prune();
  for (const auto& s : oneShots_) a->SetVoicePitch(s.first, pitch_);
}

void AudioSource::Start() {
  started_ = true;
  if (playOnAwake_ && !everPlayed_ && clip_) Play();
}

void AudioSource::OnEnable() {
  // Before Start has run this does nothing, so the first enabling leaves playback to Start and the
  // clip is not started twice.
  if (started_ && playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
