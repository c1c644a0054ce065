#include "screens/SoundEffectPlayer.h"

#include "foundation/App.h"
#include "foundation/AudioManager.h"
#include "progression/Player.h"
#include "progression/PlayerSettingsManager.h"

bool SoundEffectPlayer::SoundEnabled() {
  if (!App::IsCreated()) return false;
  const Player* player = App::Instance().Player();
  return player && player->SettingsManager().SoundEnabled();
}

void SoundEffectPlayer::PlaySound(const engine::AudioClipPtr& clip, float pitch) {
  // Through the pooled sound player; a sound during a reset or shutdown must not rebuild the root.
  if (!clip || !SoundEnabled()) return;
  AudioManager::Instance().PlaySound(clip, pitch);
}
