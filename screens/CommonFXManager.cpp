/*
 * Plays the game's shared sounds and particle effects, both on direct request and in answer to the
 * player's events. Setup subscribes to the loot, weapon and hero managers, and until it has run no
 * event makes a sound here. The handlers choose a sound and go through PlaySoundFX, where the
 * sound setting is checked; particle effects do not depend on that setting.
 */
#include "screens/CommonFXManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/LootProfile.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "screens/SoundEffectPlayer.h"

CommonFXManager& CommonFXManager::Setup(Player& player) {
  _player = engine::Ref<Player>(&player);
  player.LootManager().Events().LootUpdatedEvent.Add(this, &CommonFXManager::OnLootUpdated);
  WeaponEvents& weapons = player.WeaponManager().Events();
  weapons.LevelUpEvent.Add(this, &CommonFXManager::OnWeaponLevelUp);
  // This is the manager's event for all weapons, not the BrokenEvent of a single WeaponData.
  weapons.BrokenEvent.Add(this, &CommonFXManager::OnWeaponBroken);
  player.HeroManager().Events().HeroLevelUpEvent.Add(this, &CommonFXManager::OnHeroLevelUp);
  return *this;
}

engine::AudioClipPtr CommonFXManager::PlaySoundFX(std::string_view name, float pitch) {
  // Tested before the clip is loaded, so nothing is loaded while sound is off.
  if (!SoundEffectPlayer::SoundEnabled()) return nullptr;
  return PlaySoundFX(engine::ClipLibrary::Get().Load(name), pitch);
}

// The name overload ends here too, so a clip that could not be loaded arrives as null and is
// dropped. The returned clip tells the caller that a sound was started.
engine::AudioClipPtr CommonFXManager::PlaySoundFX(const engine::AudioClipPtr& clip, float pitch) {
  if (!SoundEffectPlayer::SoundEnabled() || !clip) return nullptr;
  SoundEffectPlayer::PlaySound(clip, pitch);
  return clip;
}

// Plays on the caller's own source, replacing its clip, so the caller keeps control of the
// playback. If the clip does not load, the source is left as it was.
engine::AudioClipPtr CommonFXManager::PlaySoundFX(engine::AudioSource& source,
                                                  std::string_view filename) {
  if (!SoundEffectPlayer::SoundEnabled()) return nullptr;
  engine::AudioClipPtr clip = engine::ClipLibrary::Get().Load(filename);
  if (clip) {
    source.SetClip(clip);
    source.Play();
  }
  return clip;
}

void CommonFXManager::PlayParticleFX(std::string_view name, engine::Vec3 position) {
  const std::string path = "GameFX/" + std::string(name);
  // An effect without a template is skipped quietly.
  if (!engine::Resources::HasTemplate(path)) return;
  engine::Object* fx = engine::Resources::Instantiate(path);
  if (!fx) return;
  // Placed before Play, so the first particles already start at the right spot.
  fx->SetPosition(position);
  if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
}

void CommonFXManager::OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason /*reason*/) {
  // The sign of delta picks the case: 5 coins gained are heard and 5 spent are not, while a key is
  // heard when used and not when gained.
  if (loot.LootId == LootConfigs::LOOT_COIN && delta > 0)
    PlaySoundFX(kCoinsAdded, 1);
  else if (loot.LootId == LootConfigs::LOOT_KEY && delta < 0)
    PlaySoundFX(kKey, 1);
}

void CommonFXManager::OnWeaponLevelUp(const std::string& /*weaponId*/) { PlaySoundFX(kLevelUp, 1); }

void CommonFXManager::OnWeaponBroken(const std::string& /*weaponId*/) {
  PlaySoundFX(kWeaponBroken, 1);
}

// Shares its sound with a weapon's level-up.
void CommonFXManager::OnHeroLevelUp(HeroData* /*hero*/) { PlaySoundFX(kLevelUp, 1); }
