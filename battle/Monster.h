#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/Character.h"
#include "engine/tween/Sequence.h"
#include "foundation/tables/MonsterConfig.h"

class Cell;
class Reward;

// The figure of a monster, and of the end-of-level chest: its row's stats scaled by the boost
// of its kind's museum level, coins paid out with every hit, a life counted in rounds, and the
// ghost's escape to the far side of the ring.
class Monster final : public Character {
 public:
  static Monster* Create(const MonsterConfig& monsterConfig,
                         const std::vector<const Reward*>& rewards,
                         CharacterEvents& characterEvents, float statBoost, int damageToHeroWeapon);
  Monster& Init(const MonsterConfig& config, bool isBoss, bool isMidBoss,
                const std::vector<const Reward*>& rewardsOnHit, CharacterVisual& characterVisual,
                CharacterEvents& characterEvents, float statBoost, int damageToHeroWeapon);

  std::string Id() const override { return _config.Id; }
  std::string Name() const override { return _config.Name; }
  float AttackMovementDuration() const override { return 0.2f; }
  float RunningSpeed() const override { return 2.25f; }
  float MissRate() const override { return _config.MissRate; }
  int HPMax() const override;
  float AttackPrecision() const override { return 1.0f; }
  int TokenValue() const override { return _config.TokenValue; }
  int DamageToWeapon() const override { return _damageToHeroWeapon; }
  bool CanAttack() const override;
  bool CanLevelUp() const override { return false; }
  bool IsStatic() const override;
  bool IsRangedAttack() const override;
  bool IsMeleeAttack() const override;
  int AttackAttemptCountMax() const override { return _config.AttackAttemptCountMax; }
  int ComputeDamage() override;
  Element GetCharacterElement() const override { return _config.Element; }
  Element GetWeaponElementWeak() const override { return Element::None; }
  Element GetWeaponElementCritical() const override { return Element::None; }
  Element GetWeaponElementMiss() const override { return Element::None; }
  bool IsChest() const override { return _config.IsChest(); }
  bool IsLockedChest() const override { return _config.IsLockedChest(); }
  bool IsFireballAttack() const override;
  void OnIncomingAttack(Character* attacker) override;
  void OnDead() override;
  bool IsMonster() const override { return true; }
  AnimationState GetIdleAnimId() const override;
  bool IsUnderwater() const override { return _isUnderwater; }
  // A frog dives before one walk and surfaces before the next, and always when a walk ends on
  // the first layer; every other monster only waits a frame.
  engine::Routine OnPreMoveCR() override;
  engine::Routine OnPostMoveCR() override;
  engine::Routine DiveInCR();
  engine::Routine DiveOutCR();

  const MonsterConfig& Config() const { return _config; }
  float StatBoost() const { return _statBoost; }
  // The coins a hit of that damage pays out of the coin reward made at spawn.
  int ExpenseCoinsOnHit(int damage);
  int CoinsRewardOnHitRemaining() const { return _coinsRewardOnHitRemaining; }
  // Rounds left to live; 0 or less when unlimited or used up.
  int RemainingTurns() const { return _lifeDurationRoundCount - TotalLifeTurn(); }
  // Forgets the last round's teleport and refreshes the bar's count of rounds left.
  void OnRoundStarted() {
    _hasTeleported = false;
    UpdateRemainingTurnText();
  }
  // The skin's extras: the status bar at StatusBarPosY over the picture (hidden for the locked
  // chest), the target signs at TargetArrowPosY and the exclamation mark at ExclamationPosY.
  void PlaceSkinExtras();
  engine::Object* StatusBar() const { return _statusBar.get(); }
  void SetStatusBar(engine::Object* bar);
  void UpdateRemainingTurnText();
  bool HasTeleported() const { return _hasTeleported; }
  bool HasTeleportedThisRound() const override { return _hasTeleported; }
  bool TeleportTo(Cell* targetCell, std::function<void()> onComplete);
  void DestroyTeleportSequence();

  bool IsGhost() const { return _config.Id == "ghost"; }
  bool IsSpider() const { return _config.Id == "spider"; }
  bool IsTheEye() const { return _config.Id == "eye"; }
  bool IsSalamander() const { return _config.Id == "salamander"; }
  bool IsLeech() const { return _config.Id == "leech"; }
  bool IsFrog() const { return _config.Id == "frog"; }
  int AttackEachRoundCount() const { return _config.AttackEachRoundCount; }
  int LifeDurationRoundCount() const { return _lifeDurationRoundCount; }

  bool IsBoss = false;
  bool IsMidBoss = false;

 protected:
  void OnDestroy() override;

 private:
  MonsterConfig _config;
  int _coinsRewardOnHit = 0;
  int _coinsRewardOnHitRemaining = 0;
  int _damageToHeroWeapon = 0;
  int _lifeDurationRoundCount = 0;
  float _statBoost = 1;
  bool _hasTeleported = false;
  engine::SequencePtr _teleportSequence;
  bool _isUnderwater = false;
  engine::Ref<engine::Object> _underwaterShadowGO;
  engine::Ref<engine::Object> _statusBar;
};
