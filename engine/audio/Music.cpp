/*
 * Puts a static front on the running engine's AudioSystem, which holds all the state. Null clips
 * are turned away here because the system takes clips by reference, and volumes are clamped to
 * 0..1 on the way.
 */
#include "engine/audio/Music.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

int Music::Play(const AudioClipPtr& clip, float volume, bool loop, float fadeIn, float fadeOut) {
  if (!clip) {
    Log::Warning("Failed to play music '': no clip");
    return 0;
  }
  return AudioSystem::Get().PlayMusic(*clip, Mathf::Clamp01(volume), loop, fadeIn, fadeOut);
}

bool Music::Stop(int id) { return AudioSystem::Get().StopMusic(id); }

bool Music::FadeOut(int id, float seconds) { return AudioSystem::Get().StopMusic(id, seconds); }

// Without the first test, id 0 would match the 0 that currentMusic returns for silence.
bool Music::Has(int id) { return id != 0 && AudioSystem::Get().currentMusic() == id; }

bool Music::IsPlaying(int id) {
  AudioSystem& a = AudioSystem::Get();
  return Has(id) && !a.musicPaused() && !a.listenerPause();
}

int Music::current() { return AudioSystem::Get().currentMusic(); }

int Music::PlaySound(const AudioClipPtr& clip, float volume) {
  if (!clip) return 0;
  return AudioSystem::Get().PlayChannelSound(*clip, Mathf::Clamp01(volume));
}

void Music::StopAll() {
  AudioSystem& a = AudioSystem::Get();
  // With no music the id is 0, which StopMusic rejects, so no check is needed.
  a.StopMusic(a.currentMusic());
  a.StopChannelSounds();
}

void Music::PauseAll() {
  AudioSystem& a = AudioSystem::Get();
  a.SetMusicPaused(true);
  a.SetChannelSoundsPaused(true);
}

void Music::ResumeAll() {
  AudioSystem& a = AudioSystem::Get();
  a.SetMusicPaused(false);
  a.SetChannelSoundsPaused(false);
}

}  // namespace engine
