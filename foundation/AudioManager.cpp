/*
 * Each sound effect borrows one source from a pool that Init fills, so Init has to run before a
 * sound can play. PlaySound asks GetAudioSource for a source and sets it up afresh, while
 * StopAllSounds starts the FadeOut routine over the same pool. The sources are held as Refs that
 * can turn null, so users of the pool test the pointer first.
 */
#include "foundation/AudioManager.h"

#include <string>

#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "foundation/App.h"

namespace {

struct InstalledSoundSwitch {
  AudioManager::SoundSwitch soundSwitch;
};

AudioManager::SoundSwitch& Switch() { return engine::RunState<InstalledSoundSwitch>().soundSwitch; }

}  // namespace

void AudioManager::SetSoundSwitch(SoundSwitch soundSwitch) { Switch() = std::move(soundSwitch); }

void AudioManager::Init() {
  MonoSingleton::Init();
  engine::Object::DontDestroyOnLoad(&gameObject());
  _audioSources.clear();
  for (int i = 0; i < AudioSourceMax; ++i) {
    engine::Object* child =
        engine::Object::Create("AudioSource" + std::to_string(i), &gameObject());
    engine::AudioSource* source = child->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    _audioSources.emplace_back(source);
  }
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, float pitch) {
  if (!clip || !App::IsCreated()) return;
  // With no switch installed the std::function is empty and must not be called, so it is tested
  // first.
  if (const SoundSwitch& soundOn = Switch(); soundOn && !soundOn()) return;
  engine::AudioSource* source = GetAudioSource();
  if (source == nullptr) return;
  source->SetClip(clip);
  source->SetLoop(false);
  source->SetVolume(1);
  source->SetPitch(pitch);
  source->SetPlayOnAwake(false);
  source->Play();
}

engine::AudioSource* AudioManager::GetAudioSource() {
  if (_audioSources.empty()) return nullptr;
  const int count = static_cast<int>(_audioSources.size());
  engine::AudioSource* tried = nullptr;
  for (int attempt = 0; attempt < AudioSourceMax; ++attempt) {
    engine::AudioSource* source = _audioSources[_lastAssignSourceIndex % count].get();
    // Moves on before the source is judged, so the next search begins after it; from 9 the index
    // wraps to 0.
    _lastAssignSourceIndex = (_lastAssignSourceIndex + 1) % AudioSourceMax;
    // A source whose object someone destroyed is skipped rather than played on.
    if (source == nullptr) continue;
    tried = source;
    if (!source->isPlaying()) return source;
  }
  return tried;
}

void AudioManager::StopAllSounds() { StartCoroutine(FadeOut()); }

// The volume follows the elapsed time: 1 at 0 s, 0.5 at 0.75 s. Each frame resolves the Refs
// again, because a source's object may be destroyed while the routine is suspended.
engine::Routine AudioManager::FadeOut() {
  float timer = 0;
  while (timer < kFadeOutSeconds) {
    for (const engine::Ref<engine::AudioSource>& source : _audioSources)
      if (engine::AudioSource* live = source.get()) live->SetVolume(1 - timer / kFadeOutSeconds);
    timer += engine::Time::deltaTime();
    auto nextFrame = engine::NextFrame();
    co_await nextFrame;
  }
  for (const engine::Ref<engine::AudioSource>& source : _audioSources)
    if (engine::AudioSource* live = source.get()) live->Stop();
}
