#include "screens/SoundEffectPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "foundation/App.h"
#include "progression/Player.h"
#include "progression/PlayerSettingsManager.h"

bool SoundEffectPlayer::SoundEnabled() {
  if (!App::IsCreated()) return false;
  const Player* player = App::Instance().Player();
  return player && player->SettingsManager().SoundEnabled();
}

void SoundEffectPlayer::PlaySound(const engine::AudioClipPtr& clip, float pitch) {
  if (!clip || !SoundEnabled()) return;
  engine::AudioSystem::Get().StartVoice(*clip, 1, pitch, false, false);
}
