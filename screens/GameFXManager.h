/*
 * Declares the component that stands between the battle's event hubs and its sounds, effects and
 * shakes. Setup connects it and must come first; the private handlers are then called by the hubs.
 * The sound manager and camera are borrowed through references that can go empty, while the FX
 * factory is owned. Handlers share two helpers, one for sounds by name and one for shakes, and the
 * popup positions are static because they depend on the figure alone.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "screens/FX.h"

class Character;
class CharacterEvents;
class CommonFXManager;
class GameEvents;
class LevelData;
class WeaponData;
namespace engine {
class Camera;
}

// Dresses the battle board: answers the battle's and the figures' events with sounds, effects
// and camera shakes. A component on the battle controller's object; the hubs it hears belong to
// that controller and die with it, so it never unsubscribes.
class GameFXManager final : public engine::Component {
 public:
  // Settings handed on to the shake tween; strength is used for both x and y.
  struct Shake {
    float duration;
    float strength;
    int vibrato;
    float randomness;
  };
  static constexpr Shake kExpulsionShake{0.1f, 0.075f, 25, 35};
  static constexpr Shake kDamageShake{0.1f, 0.05f, 20, 30};

  // Returns this object so that the call can be chained.
  GameFXManager& Setup(CommonFXManager* commonFxManager, GameEvents& gameEvents,
                       CharacterEvents& characterEvents, engine::Camera* camera);

  // Null until Setup has run; the object stays owned by this component.
  FX* Effects() const { return _fx.get(); }
  // Null until the first hit shakes a camera; afterwards it may point to a shake that has ended.
  engine::Tween* damageCamShakeTween() const { return _damageCamShakeTween.get(); }

  // Where the "miss" and the "weak" / "critical" popups show.
  static engine::Vec3 DodgeStatusPosition(const Character& defender, engine::Vec3 p);
  static engine::Vec3 HitStatusPosition(const Character& defender);

  void OnDestroy() override;

 private:
  void PlaySound(const std::string& name);
  // Starts a shake and stores its tween in slot, which should be one of the two members that
  // OnDestroy clears up.
  void ShakeCamera(const Shake& shake, engine::TweenPtr& slot);

  void OnLevelFinished(LevelData* /*level*/) {}
  void OnLootDrop(engine::Vec3 position, const std::string& lootId);
  void OnLootPickup(const std::string& lootId, bool isCard);
  void OnWeaponRotationStarted();
  void OnWeaponRotationStopped();
  void OnMonsterSpawned();
  void OnMonsterMoved();
  void OnMonsterExpulsed();
  void OnBombDrop();
  void OnBombExplosion(engine::Vec3 position);

  void OnAttackMovementStarted(Character* character);
  void OnAttackThrown(Character* attacker, Character* defender);
  void OnFirebreath();
  void OnWaitingToAttack(Character* character);
  void OnSipped();
  void OnDivedIn(Character* character);
  void OnDivedOut(Character* character);
  void OnScaleToDead(Character* character);
  void OnHealed(Character* character, int amount);
  void OnPetrificationStarted(Character* attacker, Character* defender);
  void OnUnpetrificationStarted(Character* character);
  void OnPetrificationEnded(Character* character);
  void OnProjectileLanded(engine::Vec3 from, engine::Vec3 to, WeaponData* weapon,
                          float groundDuration);
  void OnDodged(Character* attacker, Character* defender, engine::Vec3 position);
  void OnDamaged(Character* attacker, Character* defender, WeaponData* weapon, int damage);

  engine::Ref<CommonFXManager> _commonFXManager;
  GameEvents* _gameEvents = nullptr;
  // May be empty, in which case a dodge shows its popup without a sound.
  engine::AudioClipPtr _clipDodgeAttack;
  engine::Ref<engine::Camera> _camera;
  std::unique_ptr<FX> _fx;
  // One slot for each kind of shake, so both can be ended when they overlap.
  engine::TweenPtr _monsterCamShakeTween;
  engine::TweenPtr _damageCamShakeTween;
};
