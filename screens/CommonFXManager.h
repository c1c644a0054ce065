#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "progression/CurrencyReason.h"

class HeroData;
class Player;
struct LootProfile;
namespace engine {
class AudioSource;
}

// The application's sound-effect player, on the App object (App::FXManager): sounds by clip
// name when the player's sound setting is on, and the sounds of progression events.
class CommonFXManager final : public engine::Component {
 public:
  static constexpr const char* kCoinsAdded = "coinsAdded";
  static constexpr const char* kKey = "key";
  static constexpr const char* kLevelUp = "levelUp";
  static constexpr const char* kWeaponBroken = "heroAttackBroken";

  // Listens to the player's loot (coins gained, a key spent), weapons (level-ups, breakage) and
  // heroes (level-ups). Called once by App's build. The hubs die with the player's managers and
  // skip this component once it is gone, so nothing is removed.
  CommonFXManager& Setup(Player& player);
  Player* player() const { return _player.get(); }

  // None with sound off, or for a name without a clip; else the clip, played once.
  engine::AudioClipPtr PlaySoundFX(std::string_view name, float pitch);
  engine::AudioClipPtr PlaySoundFX(const engine::AudioClipPtr& clip, float pitch);
  // Plays the clip on the given source; none with sound off, or for a name without a clip.
  engine::AudioClipPtr PlaySoundFX(engine::AudioSource& source, std::string_view filename);
  // An instance of the particle template "GameFX/<name>" at position, started.
  void PlayParticleFX(std::string_view name, engine::Vec3 position);

  // The progression sounds; repairs and heals play none.
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void OnWeaponLevelUp(const std::string& weaponId);
  void OnWeaponBroken(const std::string& weaponId);
  void OnHeroLevelUp(HeroData* hero);

 private:
  engine::Ref<Player> _player;
};
