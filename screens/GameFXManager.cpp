/*
 * Turns what happens in battle into sounds, effect objects and camera shakes. Setup stores the
 * collaborators, builds the FX factory and binds one handler to each event it listens for; from
 * then on the hubs drive the handlers. The handlers take null figures in their stride, but they
 * use the FX factory unchecked, so Setup has to come before the first event. Named sounds go
 * through the shared sound manager and effects through the FX object. The helpers at the top work
 * out where on a figure an effect or popup belongs.
 */
#include "screens/GameFXManager.h"

#include <cmath>

#include "battle/Character.h"
#include "battle/CharacterEvents.h"
#include "battle/CharacterSkin.h"
#include "battle/CharacterVisual.h"
#include "battle/PlainBattleScreens.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioManager.h"
#include "foundation/utils/MonoExtensions.h"
#include "foundation/utils/TransformExtensions.h"
#include "progression/GameEvents.h"
#include "progression/WeaponData.h"
#include "screens/CommonFXManager.h"
#include "screens/UIStatusBarCharacter.h"

namespace {

// Null when the figure has no visual, so callers must check the result or use MovingPivotPosition,
// which has a fallback.
engine::Object* PivotOf(const Character& c) {
  return c.Visual() ? c.Visual()->MovingPivot : nullptr;
}

// Follows the moving part of the figure, so an effect appears where the figure is drawn during a
// move; without a pivot the figure's own object gives the place.
engine::Vec3 MovingPivotPosition(const Character& c) {
  const engine::Object* pivot = PivotOf(c);
  return pivot ? pivot->position() : c.gameObject().position();
}

// The result is used directly as a y coordinate, not added to the hero's position. A skin with
// StatusBarPosY 1.5 gives 1.75; a skin that fails to load counts as 0 and gives 0.25.
float HeroStatusHeight(const Character& hero) {
  const CharacterSkin* skin = CharacterSkin::Load(CharacterVisual::GetSkinPath(hero.Id()));
  return (skin ? skin->StatusBarPosY : 0) + 0.25f;
}

// Searches below the visual's object when there is one, else below the figure's own; the result is
// null when neither holds a bar, and HitStatusPosition then measures the figure instead.
const UIStatusBarCharacter* StatusBarOf(const Character& c) {
  const engine::Object& root = c.Visual() ? c.Visual()->gameObject() : c.gameObject();
  return root.GetComponentInChildren<UIStatusBarCharacter>(true);
}

// Lets OnDamaged test for a weapon's own attack clip before choosing it over the general one.
bool HasClip(const std::string& name) { return engine::ClipLibrary::Get().Has(name); }

}  // namespace

// Call it once, before the hubs raise anything. The FX factory is built ahead of the subscriptions
// because the handlers use it without a check.
GameFXManager& GameFXManager::Setup(CommonFXManager* commonFxManager, GameEvents& gameEvents,
                                    CharacterEvents& characterEvents, engine::Camera* camera) {
  _commonFXManager = engine::Ref<CommonFXManager>(commonFxManager);
  _gameEvents = &gameEvents;
  _camera = engine::Ref<engine::Camera>(camera);
  _fx = std::make_unique<FX>();

  gameEvents.LevelFinishedEvent.Add(this, &GameFXManager::OnLevelFinished);
  gameEvents.LootDropEvent.Add(this, &GameFXManager::OnLootDrop);
  gameEvents.LootPickupEvent.Add(this, &GameFXManager::OnLootPickup);
  gameEvents.WeaponRotationStartedEvent.Add(this, &GameFXManager::OnWeaponRotationStarted);
  gameEvents.WeaponRotationStoppedEvent.Add(this, &GameFXManager::OnWeaponRotationStopped);
  gameEvents.MonsterSpawnedEvent.Add(this, &GameFXManager::OnMonsterSpawned);
  gameEvents.MonsterMovedEvent.Add(this, &GameFXManager::OnMonsterMoved);
  gameEvents.MonsterExpulsedEvent.Add(this, &GameFXManager::OnMonsterExpulsed);
  gameEvents.BombDropEvent.Add(this, &GameFXManager::OnBombDrop);
  gameEvents.BombExplosionEvent.Add(this, &GameFXManager::OnBombExplosion);

  characterEvents.AttackMovementStartedEvent.Add(this, &GameFXManager::OnAttackMovementStarted);
  characterEvents.AttackThrownEvent.Add(this, &GameFXManager::OnAttackThrown);
  characterEvents.FirebreathEvent.Add(this, &GameFXManager::OnFirebreath);
  characterEvents.WaitingToAttackEvent.Add(this, &GameFXManager::OnWaitingToAttack);
  characterEvents.SippedEvent.Add(this, &GameFXManager::OnSipped);
  characterEvents.DivedInEvent.Add(this, &GameFXManager::OnDivedIn);
  characterEvents.DivedOutEvent.Add(this, &GameFXManager::OnDivedOut);
  characterEvents.ScaleToDeadEvent.Add(this, &GameFXManager::OnScaleToDead);
  characterEvents.HealedEvent.Add(this, &GameFXManager::OnHealed);
  characterEvents.PetrificationStartedEvent.Add(this, &GameFXManager::OnPetrificationStarted);
  characterEvents.UnpetrificationStartedEvent.Add(this, &GameFXManager::OnUnpetrificationStarted);
  characterEvents.PetrificationEndedEvent.Add(this, &GameFXManager::OnPetrificationEnded);
  characterEvents.ProjectileLandedEvent.Add(this, &GameFXManager::OnProjectileLanded);
  characterEvents.DodgedEvent.Add(this, &GameFXManager::OnDodged);
  characterEvents.DamagedEvent.Add(this, &GameFXManager::OnDamaged);

  // Loaded ahead of time because OnDodged hands the clip itself to AudioManager, whereas the other
  // sounds are asked for by name.
  _clipDodgeAttack = engine::ClipLibrary::Get().Load("hitDodge");
  return *this;
}

// The shakes move the camera's object, not this component's, so they have to be ended by hand. A
// finished shake is still held in its slot, hence the IsActive test before Kill.
void GameFXManager::OnDestroy() {
  if (_monsterCamShakeTween && _monsterCamShakeTween->IsActive()) _monsterCamShakeTween->Kill();
  if (_damageCamShakeTween && _damageCamShakeTween->IsActive()) _damageCamShakeTween->Kill();
}

// The sound manager is held by reference, not owned; when it is gone the sound is skipped and the
// rest of the handler still runs.
void GameFXManager::PlaySound(const std::string& name) {
  if (CommonFXManager* fx = _commonFXManager.get()) fx->PlaySoundFX(name, 1);
}

// Shakes x and y by the same strength and leaves z at 0, so the camera's depth does not change.
// The new tween goes into the caller's slot, where OnDestroy can find it; without a camera the
// slot keeps what it had.
void GameFXManager::ShakeCamera(const Shake& shake, engine::TweenPtr& slot) {
  engine::Camera* camera = _camera.get();
  if (!camera) return;
  slot = engine::Tweens::ShakePosition(camera->gameObject(), shake.duration,
                                       {shake.strength, shake.strength, 0}, shake.vibrato,
                                       shake.randomness, true);
  // Unscaled time keeps the shake at its set duration even while game time is slowed or stopped.
  slot->SetUpdate(engine::UpdateType::Unscaled);
}

// --- Battle events ---------------------------------------------------------------------------

void GameFXManager::OnLootDrop(engine::Vec3 position, const std::string& lootId) {
  if (lootId == "lootCoin") _fx->CreateStarFX(position);
}

// A card plays two sounds in a row, the second timed from the first: a first clip of 0.4 s puts
// the second 0.8 s after the start. If the first cannot be played, no second is scheduled. Cards
// return early, so the check for "lootLife" applies to other loot.
void GameFXManager::OnLootPickup(const std::string& lootId, bool isCard) {
  if (isCard) {
    CommonFXManager* fx = _commonFXManager.get();
    engine::AudioClipPtr first = fx ? fx->PlaySoundFX("card_collect1", 1) : nullptr;
    if (first) {
      // The delayed call captures its own reference, not the raw pointer, because the sound
      // manager may be gone by the time the delay ends.
      engine::Ref<CommonFXManager> ref = _commonFXManager;
      MonoExtensions::Execute(*this, 2 * first->length(), [ref] {
        if (CommonFXManager* live = ref.get()) live->PlaySoundFX("card_collect2", 1);
      });
    }
    return;
  }
  if (lootId == "lootLife") PlaySound("life");
}

void GameFXManager::OnWeaponRotationStarted() { PlaySound("rotationStart"); }
void GameFXManager::OnWeaponRotationStopped() { PlaySound("rotationStop"); }
void GameFXManager::OnMonsterSpawned() { PlaySound("enemySpawn"); }
void GameFXManager::OnMonsterMoved() { PlaySound("enemyWalking"); }
// Uses a slot of its own, so an expulsion and a hit close together do not overwrite each other's
// tween handle.
void GameFXManager::OnMonsterExpulsed() { ShakeCamera(kExpulsionShake, _monsterCamShakeTween); }
void GameFXManager::OnBombDrop() { PlaySound("bomb_drop"); }

void GameFXManager::OnBombExplosion(engine::Vec3 position) {
  PlaySound("bomb_explosion");
  _fx->CreateBombExplosion(nullptr, position + engine::Vec3{0.154f, 0.684f, -1});
}

// --- Figure events ---------------------------------------------------------------------------

void GameFXManager::OnAttackMovementStarted(Character* character) {
  // The hero is left out here because OnDamaged plays the hero's attack sound, chosen by weapon,
  // when the hit lands.
  if (character && !character->IsHero()) PlaySound("heroAttack");
}

// The flash is created on the attacker's effect pivot, so an attacker without one shows none.
void GameFXManager::OnAttackThrown(Character* attacker, Character* /*defender*/) {
  if (!attacker) return;
  engine::Object* pivot = attacker->FXPivot();
  if (!pivot) return;
  engine::Object* flash = _fx->CreateAttackFX(*pivot, attacker->Id());
  // The salamander's flash gets a fixed x and y, while z is shifted from the value it was created
  // with: a local z of -1 becomes -6.
  if (flash && attacker->Id() == "salamander") {
    const float z = flash->localPosition().z;
    flash->SetLocalPosition({0.4f, -0.23f, z - 5});
  }
}

void GameFXManager::OnFirebreath() { PlaySound("firebreath"); }
void GameFXManager::OnWaitingToAttack(Character* /*character*/) { PlaySound("exclamation"); }
void GameFXManager::OnSipped() { PlaySound("sip"); }

void GameFXManager::OnDivedIn(Character* character) {
  PlaySound("dive_in");
  if (character) _fx->CreateDiveSplash(nullptr, MovingPivotPosition(*character));
}

void GameFXManager::OnDivedOut(Character* character) {
  PlaySound("dive_out");
  if (character) _fx->CreateDiveSplash(nullptr, MovingPivotPosition(*character));
}

void GameFXManager::OnScaleToDead(Character* character) {
  if (character) _fx->CreateSmokePuff(MovingPivotPosition(*character) + engine::Vec3{0, 0, -0.1f});
  PlaySound("smoke");
}

void GameFXManager::OnHealed(Character* character, int /*amount*/) {
  // Healing of a figure that is not a monster gets neither sound nor effect here.
  if (!character || !character->IsMonster()) return;
  PlaySound("heal");
  _fx->CreateHealing(nullptr, MovingPivotPosition(*character));
}

// The two figures are handled separately: a missing defender still leaves the sound and the ray,
// and a missing attacker still leaves the sound and the effect on the target.
void GameFXManager::OnPetrificationStarted(Character* attacker, Character* defender) {
  PlaySound("ray");
  if (defender) _fx->CreatePetrifyTarget(nullptr, MovingPivotPosition(*defender));
  if (!attacker) return;
  engine::Object* ray = _fx->CreatePetrifyRay(nullptr, MovingPivotPosition(*attacker));
  const engine::Object* pivot = PivotOf(*attacker);
  if (ray && pivot) {
    engine::Vec3 scale = ray->localScale();
    // The ray is mirrored to match the attacker's pivot, with the sign opposite to the pivot's x
    // scale. With a ray scale of 0.8, a pivot at 1 gives -0.8 and a pivot at -1 gives 0.8. Taking
    // fabs first makes the result independent of the sign the effect was created with.
    scale.x = pivot->localScale().x >= 0 ? -std::fabs(scale.x) : std::fabs(scale.x);
    ray->SetLocalScale(scale);
  }
}

void GameFXManager::OnUnpetrificationStarted(Character* character) {
  PlaySound("ray");
  if (character) _fx->CreatePetrifyTarget(nullptr, MovingPivotPosition(*character));
}

void GameFXManager::OnPetrificationEnded(Character* /*character*/) { PlaySound("stone"); }

void GameFXManager::OnProjectileLanded(engine::Vec3 from, engine::Vec3 to, WeaponData* weapon,
                                       float groundDuration) {
  // The sign tells the effect which way the projectile flew: from x 2 to x 5 passes 1, from 5 to 2
  // passes -1, and a flight with no change in x counts as 1.
  _fx->CreateProjectileLanded(nullptr, to + engine::Vec3{0, 0, -2}, weapon,
                              to.x - from.x >= 0 ? 1.0f : -1.0f, groundDuration);
}

// The hero's popup takes its height from the skin and ignores p.y; other figures get it 0.42 above
// the given point. A monster dodging at (1, 2, 0) shows the popup at (1.1, 2.42, -3).
engine::Vec3 GameFXManager::DodgeStatusPosition(const Character& defender, engine::Vec3 p) {
  const float y = defender.IsHero() ? HeroStatusHeight(defender) : p.y + 0.42f;
  return {p.x + 0.1f, y, p.z - 3};
}

// Height comes from the best source at hand: the skin for the hero, else the status bar, else the
// figure's measured height. A bar at y 2 gives 2.42; without a bar, a figure standing at y 1 with
// height 2 gives 2.5.
engine::Vec3 GameFXManager::HitStatusPosition(const Character& defender) {
  const engine::Vec3 q = defender.GetPosition();
  float y = 0;
  if (defender.IsHero()) {
    y = HeroStatusHeight(defender);
  } else if (const UIStatusBarCharacter* bar = StatusBarOf(defender)) {
    y = bar->gameObject().position().y + 0.42f;
  } else {
    y = q.y + 0.75f * TransformExtensions::GetHeight(&defender.gameObject());
  }
  return {q.x + 0.1f, y, q.z - 3};
}

void GameFXManager::OnDodged(Character* /*attacker*/, Character* defender, engine::Vec3 position) {
  if (_clipDodgeAttack) AudioManager::Instance().PlaySound(_clipDodgeAttack, 1);
  if (defender) _fx->CreateStatusMiss(nullptr, DodgeStatusPosition(*defender, position));
}

// Answers a hit in steps: shake, impact, attacker's sound and gas, popup, then the sound of being
// hit. The shake comes before the null check, so it happens even without a defender.
void GameFXManager::OnDamaged(Character* attacker, Character* defender, WeaponData* weapon,
                              int /*damage*/) {
  ShakeCamera(kDamageShake, _damageCamShakeTween);
  if (!defender) return;
  // Read once and shared by the impact, the popup and the sounds, so all of them agree about this
  // hit.
  const bool critical = defender->IsReceivingCriticalDamage;
  if (engine::Object* pivot = defender->FXPivot())
    _fx->CreateImpact(nullptr, pivot->position() + engine::Vec3{0, 0.35f, -1}, critical);

  if (attacker) {
    if (attacker->IsHero()) {
      // A weapon with id "Sword" asks for "attackSword"; with no weapon, or no clip of that name,
      // "heroAttack" plays.
      const std::string own = weapon ? "attack" + weapon->Id() : "";
      PlaySound(!own.empty() && HasClip(own) ? own : "heroAttack");
    }
    // The toxic mushroom makes three clouds: a full-size one on the defender and two smaller ones
    // beside itself. With the attacker at x 2, the small ones stand at 1.5 and 2.5.
    if (attacker->Id() == "mushroomToxic") {
      if (engine::Object* gas = _fx->CreateToxicGaz(nullptr, MovingPivotPosition(*defender))) {
        gas->SetLocalRotation(0);
        gas->SetLocalScale({1, 1, 1});
      }
      const engine::Vec3 at = MovingPivotPosition(*attacker);
      for (const float side : {-1.0f, 1.0f}) {
        engine::Object* gas =
            _fx->CreateToxicGaz(nullptr, at + engine::Vec3{side * 0.5f, 0.45f, 0});
        if (!gas) continue;
        gas->SetLocalScale({0.4f, 0.4f, 0.4f});
        // The left cloud leans left, the right one right.
        gas->SetLocalRotation(side < 0 ? 45.0f : -45.0f);
      }
    }
  }

  // Resistance wins over a critical hit, so one popup shows at most; the critical sound below
  // still plays for a resistant figure.
  if (defender->IsDamageResistant)
    _fx->CreateStatusWeak(nullptr, HitStatusPosition(*defender));
  else if (critical)
    _fx->CreateStatusCritical(nullptr, HitStatusPosition(*defender));

  // A numbered impact is the default, and the first matching case below replaces it. The order
  // matters: a fireball that hits a chest sounds like fire, and a critical ranged hit by the hero
  // skips the arrow sound and keeps the numbered one.
  std::string received = "hitImpact" + std::to_string(engine::Random::Range(1, 4));
  if (attacker && attacker->IsFireballAttack())
    received = "hitImpactFirebreath";
  else if (attacker && attacker->Id() == "mushroomToxic")
    received = "gaz";
  else if (defender->IsChest())
    received = "hitImpactChest";
  else if (weapon && !critical && weapon->IsRangedAttack() && attacker && attacker->IsHero())
    received = "arrow_impact";
  PlaySound(received);
  // Played on top of the sound chosen above, not in place of it.
  if (critical) PlaySound("critical_hit");
}
