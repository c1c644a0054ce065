/*
 * Forwards the static listener calls to the running engine's AudioSystem, so no component instance
 * holds any of the pause or volume state.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::SetPause(bool pause) { AudioSystem::Get().SetListenerPause(pause); }
bool AudioListener::pause() { return AudioSystem::Get().listenerPause(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetListenerVolume(volume); }
float AudioListener::volume() { return AudioSystem::Get().listenerVolume(); }

}  // namespace engine
