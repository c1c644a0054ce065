#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/AnimationState.h"
#include "battle/CharacterStateMachine.h"
#include "battle/MovePatternState.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/tables/Element.h"
#include "foundation/tables/MoveDirection.h"
#include "foundation/tables/MovePattern.h"

class Cell;
class CharacterAttackingPhase;
class CharacterEvents;
class CharacterVisual;
class HeroData;
class Reward;
class WeaponData;

// The base of every battle figure: the hero, the monsters and the chests. It lives on the
// figure's object, which CharacterVisual builds from the "Character" template; the subclass is
// added to that object and initialised through Init. A figure keeps its hit points, its battle
// flags, its place on the ring grid and its own state machine, which it advances every frame;
// it works out the damage it deals and takes (combo, dodge, resistance, critical hits) and reports
// what happens on the battle's CharacterEvents hub.
//
// Map conventions: the hero stands at the origin, x right, y up; a figure's position is its moving
// pivot's, drawn at depth z = 2y - 3. A figure without a walk target holds (1000, 1000, 1000).
// Random draws are uniform on [0, 1], both ends included; a chance p succeeds on a draw <= p.
class Character : public engine::Component {
 public:
  static constexpr float DamagedAnimDuration = 0.4f;
  static constexpr float AfterAttackMovingDuration = 0.25f;
  static constexpr float MinZOffset = 3.0f;
  static constexpr float ProjectileVisibilityDurationDefault = 0.2f;
  static constexpr float _pushBackAnimDurationPerCell = 0.15f;
  // The walk target of a figure that has none.
  static constexpr engine::Vec3 NoTargetPos{1000, 1000, 1000};
  // A walk target this close counts as reached.
  static constexpr float TargetReachedDistance = 0.12f;

  ~Character() override;

  // --- Identity and creation ------------------------------------------------------------------
  // Keeps the visual and the hub, tags the figure, shows or hides the weapon, starts the state
  // machine (idle at once) and clears the walk target. Called once by the subclass.
  Character& Init(CharacterVisual& visual, CharacterEvents& characterEvents);

  virtual std::string Id() const = 0;
  virtual std::string Name() const = 0;
  virtual float AttackMovementDuration() const = 0;
  virtual float RunningSpeed() const = 0;
  virtual float MissRate() const = 0;
  virtual int HP() const { return _hp; }
  virtual void SetHP(int hp) { _hp = hp; }
  virtual int HPMax() const { return _hpMax; }
  virtual float AttackPrecision() const { return _attackPrecision; }
  virtual int TokenValue() const { return 0; }
  // Wear dealt to the weapon that hits this figure.
  virtual int DamageToWeapon() const { return 1; }
  virtual bool CanAttack() const { return true; }
  virtual bool CanLevelUp() const { return true; }
  virtual bool CanJump() const { return false; }
  // A static figure never dodges.
  virtual bool IsStatic() const { return false; }
  virtual bool IsRangedAttack() const { return _isRangedAttack; }
  virtual bool IsMeleeAttack() const { return _isMeleeAttack; }
  virtual const ::MovePattern& MovePattern() const { return _movePattern; }
  virtual void SetMovePattern(const ::MovePattern& pattern) { _movePattern = pattern; }
  virtual int AttackAttemptCountMax() const { return std::numeric_limits<int>::max(); }
  // The raw damage of the next hit, before the combo bonus.
  virtual int ComputeDamage() = 0;
  virtual Element GetCharacterElement() const = 0;
  virtual Element GetWeaponElementWeak() const = 0;
  virtual Element GetWeaponElementCritical() const = 0;
  virtual Element GetWeaponElementMiss() const = 0;
  // After a hit: wears the figure's own weapon.
  virtual void OnAttack(int /*damageToWeapon*/) {}
  virtual std::string GetWeaponSpriteName() const { return ""; }
  virtual std::vector<WeaponData*> GetWeapons() const { return {}; }
  virtual std::vector<WeaponData*> GetWeaponItems() const { return {}; }
  // Null: figures without weapons attack bare.
  virtual WeaponData* GetCurrentWeapon() const { return nullptr; }
  virtual WeaponData* GetWeapon(const std::string& /*weaponId*/) const { return nullptr; }
  virtual WeaponData* GetWeaponItem(const std::string& /*weaponId*/) const { return nullptr; }
  virtual void UpdateWeapons(const std::vector<WeaponData*>& /*weapons*/) {}
  virtual AnimationState GetIdleAnimId() const;
  virtual bool IsChest() const { return false; }
  // A locked chest takes no damage.
  virtual bool IsLockedChest() const { return false; }
  virtual void OnWeaponBroken(const std::string& weaponId);
  // The figure breathes fire instead of jumping.
  virtual bool IsFireballAttack() const { return false; }
  virtual void OnWeaponChangedImpl(WeaponData* /*weapon*/) {}
  // At the peak of an attacker's jump.
  virtual void OnIncomingAttack(Character* /*attacker*/) {}
  // On entering the dead state.
  virtual void OnDead() {}
  virtual engine::Routine OnPreMoveCR();
  virtual engine::Routine OnPostMoveCR();
  // The figure is a Hero, a Monster.
  virtual bool IsHero() const { return false; }
  virtual bool IsMonster() const { return false; }
  // A monster under water walks with its underwater pose.
  virtual bool IsUnderwater() const { return false; }

  // Tags the object and its moving pivot ("Hero", "Monster").
  void SetTag(const std::string& tag);
  // The physics layer of the moving pivot (9 for the hero, 10 for monsters).
  void SetCollisionLayer(int layer);
  void Reset() { ResetMovingTarget(); }
  void HideTarget();

  engine::Object* FXPivot() const;
  CharacterVisual* Visual() const { return _visual; }
  CharacterEvents* Events() const { return _characterEvents; }
  // HP / HPMax, the status bar's fill; 0 for a maximum of 0.
  float HP01() const;
  std::string WeaponName() const { return GetWeaponSpriteName(); }
  bool HasTargetPos() const { return MoveToPos.x != NoTargetPos.x; }
  Cell* CurrentMovingCell() const { return _lastCellMovedOn; }
  int TotalLifeTurn() const { return _totalLifeTurn; }
  void SetTotalLifeTurn(int turns) { _totalLifeTurn = turns; }
  void IncreaseLifeTurn() { ++_totalLifeTurn; }

  // --- Hit points and life --------------------------------------------------------------------
  void DecreaseHP(int damage);
  // HP to 0, then off the map.
  void Kill();
  // HP at 0 or below, or shrinking away to die.
  bool IsDead() const;
  // A push-back move, a blink or the shrink to die is running.
  bool IsAnimating() const;
  // Leaves the cell and releases the reserved destination.
  void RemoveFromMap();
  // After delay seconds the moving pivot shrinks to nothing in 0.2 s; then ScaleToDeadEvent and
  // Kill. The figure counts as dead from the call on.
  void ScaleToHideAndKill(float delay);
  void OnLevelFishined() { HasFinishedLevel = true; }

  // --- Damage ---------------------------------------------------------------------------------
  void SetComboDamageBonus(int comboCount) { _comboDamageBonus = comboCount; }
  int GetComboDamageBonus() const { return _comboDamageBonus; }
  // ceil((1 + 0.25 c) x ComputeDamage) with c the combo count, at most 10.
  int GetDamage();
  // The damage actually taken, 0 when dodged. attacker and weapon may be null.
  int TakeDamage(Character* attacker, WeaponData* weapon, int damage, engine::Vec2 contactPoint);
  // The weapon's element of that kind is set and is the figure's own.
  bool IsWeaponWeakAgainstMe(const WeaponData* weapon) const;
  bool IsWeaponCriticalAgainstMe(const WeaponData* weapon) const;
  bool IsWeaponMissAgainstMe(const WeaponData* weapon) const;
  void WeaponTakingDamage(int damageToWeapon) { OnAttack(damageToWeapon); }

  // --- Animation ------------------------------------------------------------------------------
  // Plays the state, or its variant for the weapon in hand ("IdleWeapon04"); JumpPeakReached
  // itself is never played.
  void Play(AnimationState anim);
  static AnimationState GetOverrideAnim(const std::string& animName, AnimationState defaultValue);
  void OnRewardOpened(const Reward* /*reward*/) { Play(AnimationState::IdleWeaponFound); }

  // --- Position, walking and paths ------------------------------------------------------------
  // The moving pivot to (x, y, 2y - 3); held while the kunai's attack movement runs.
  void SetPosition(float x, float y);
  engine::Vec3 GetPosition() const;
  engine::Vec2 GetPositionXY() const;
  engine::Vec3 GetLastJumpPosition() const { return _lastJumpPosition; }
  // Faces the point: the moving pivot's x-scale is positive when the point is not to the left.
  void LookAt(engine::Vec3 point);
  // The moving pivot's scale; a monster's status bar keeps its x-scale's sign with it, so it
  // stays readable when the figure is mirrored.
  void SetLocalScale(engine::Vec3 scale);
  void OnUpdatePushBack();

  void SetTargetPos(engine::Vec3 point);
  void SetHomeTarget() { SetTargetPos(_startingPos); }
  void ResetMovingTarget();
  // Within 0.12 of the target, or past it (the distance started growing).
  bool HasReachTarget();
  void OnMoving();
  void OnTargetReached();
  void SetPositionAtTarget() { SetPosition(MoveToPos.x, MoveToPos.y); }
  void OnPreMove();
  bool IsPreMoveOver() const { return _isPreMoveOver; }
  void OnPostMove();
  bool IsPostMoveOver() const { return _isPostMoveOver; }

  void SetCurrentCell(Cell* newCell);
  void SetIncomingCell(Cell* cell) { _incomingCell = cell; }
  Cell* GetIncomingCell() const { return _incomingCell; }
  const std::vector<MoveDirection>& CurrentMoveDirection() const;
  void MoveToPath(const std::vector<MoveDirection>& directions);
  // Starts the next step of the path; false when none was started.
  bool MaybeProcessNextMovement();
  bool HasOngoingMovement() const { return !_directionToProcess.empty(); }
  void ResumeMovementPause();
  void ResetMovementPattern() { _directionToProcess.clear(); }

  // --- Move-pattern state (monsters; nothing for the hero) ------------------------------------
  ::MovePatternState MovePatternState() const { return _movePatternState; }
  bool IsWaitingToAttack() const { return _movePatternState == MovePatternState::WaitingToAttack; }
  bool WasGoingBackward() const { return _wasGoingBackward; }
  void SetMovePatternState(::MovePatternState state);
  void SetWaitingToAttack();
  void SetMovingForward();
  void SetMovingBackward();
  bool HasReachedAttackAttemptMax() const;
  void ResetAttackAttemptCount() { _currentAttackAttemptCount = 0; }

  // --- Push-back ------------------------------------------------------------------------------
  // The push after a hit; 0 takes the force of the last hit's weapon.
  void OnDamageTaken(int layerCount);
  Cell* GetBackCell(Cell* cell) const;
  void PushBack(engine::Vec3 toPos, Cell* nextCell, std::function<void()> onContinue,
                float animDurationSec);

  // --- The attack (its movement comes with the attack sequence) -------------------------------
  bool HasWeapon() const { return GetCurrentWeapon() != nullptr; }
  bool IsRangedWeapon() const;
  bool IsMeleeWeapon() const;
  bool IsBombWeapon() const;
  bool IsKunaiWeapon() const;
  // Entered by the attacking state: notes where the attack movement starts.
  void OnAttacking();
  // --- The attack sequence ----------------------------------------------------------------------
  // From where the figure stands (its way home), at the first pending target; with none, on to
  // HandleAttackState at once.
  void StartAttack();
  void AttackBeginPhase(Character* target);
  // After a landing: the next pending target, else home, else idle.
  void HandleAttackState();
  // Destroys the previous phase component and keeps the new one.
  void SetAttackingPhase(CharacterAttackingPhase* phase);
  CharacterAttackingPhase* AttackingPhase() const { return _attackingPhase.get(); }
  void AttackEndPhase();
  void AttackEndPhaseOldCode();
  AnimationState GetAttackAnimation() const;
  float GetAttackMovementDuration() const { return AttackMovementDuration(); }
  float GetJumpingOffsetY() const;
  bool CanAttackJumpingMidAir() const { return IsKunaiWeapon(); }
  void MaybeThrowProjectiles(int damage, Character* targetCharacter, engine::Vec3 targetPos,
                             float groundDuration);
  // The squash of a landing: 1.15 x wide, 0.85 x tall, back in 0.4 s (1.3 s breathing fire).
  void PlayAttackLandingAnimation(std::function<void()> onLandingCompleted);
  void OnAttackFinished();
  void JumpingMoveXY();
  void OnJumpingPeakReached();
  void OnJumpLandingStarted();
  void OnJumpingCompleted();
  // A monster that escaped a blow this round by teleporting.
  virtual bool HasTeleportedThisRound() const { return false; }
  // An attack movement or landing squash is running.
  bool IsAttackAnimating() const;
  engine::Vec2 AttackingTargetPos() const { return _attackingTargetPos; }

  // The list itself becomes the pending targets; the next attack is no counter-attack.
  void SetAttackTargets(std::vector<engine::Ref<Character>> targets);
  void SetNextPendingTarget(Character* target);
  void SetCurrentTarget(Character* target);
  void ResetAttackTarget() { CurrentAttackTarget.reset(); }
  void SetNextAttackAsCounter() { _isCounterAttacking = true; }
  bool IsCounterAttacking() const { return _isCounterAttacking; }

  // --- Petrification, healing and the weapon display ------------------------------------------
  void SetPetrifiedTurn(Character* attacker, int turnCount);
  void SetPetrified(Character* attacker, bool isPetrified);
  void Unpetrify();
  int GetPetrifiedTurnRemaining() const { return _petrifiedTurnRemaining; }
  bool IsPetrified() const { return _isPetrified; }
  // The battle reached its idle state: one fewer petrified round remains.
  void OnGameIdle();
  // A 0.22 s scale tween of the object.
  static engine::TweenPtr ScaleTo(engine::Object& target, engine::Vec3 scale);
  void Heal(int healAmount);
  // The hero data's heal: the figure's healed notification, then back from death.
  void OnHeroHealed(HeroData* hero, int healAmount, bool skipFx);
  void UpdateWeaponSprite();
  void UpdateEquippedWeapons(const std::vector<WeaponData*>& equippedWeapons);
  void ChangeWeapon(WeaponData* weaponData) { OnWeaponChanged(weaponData); }
  void OnWeaponChanged(WeaponData* weapon);
  void OnWeaponRepaired(const std::string& weaponId, int healedAmount, bool skipFX);
  void OnLevelUp(const std::string& weaponId);

  // --- Public state -----------------------------------------------------------------------------
  std::unique_ptr<CharacterStateMachine> FSM;
  engine::Ref<Character> CurrentAttackTarget;
  std::vector<engine::Ref<Character>> PendingTargets;
  bool IsIdle = false;
  bool IsMoving = false;
  bool IsAttacking = false;
  bool IsReceivingDamage = false;
  bool IsReceivingCriticalDamage = false;
  bool IsDamageResistant = false;
  bool HasFinishedLevel = false;
  engine::Vec3 MoveToPos = NoTargetPos;
  bool Surprised = false;
  // The cell the figure stands on; the battle's grid outlives its figures.
  Cell* CurrentCell = nullptr;

 protected:
  Character() = default;
  void Update() override;
  // Kills (without completing) the landing, attack-movement and push-back tweens.
  void OnDestroy() override;

  // For a subclass's own walk routines (OnPreMoveCR, OnPostMoveCR).
  void MarkPreMoveOver() { _isPreMoveOver = true; }
  void MarkPostMoveOver() { _isPostMoveOver = true; }
  // Where the last blow that hit the figure came from.
  engine::Vec2 LastAttackByPos() const { return _lastAttackByPos; }

  int _hp = 0;
  int _hpMax = 0;
  float _attackPrecision = 0;
  bool _isRangedAttack = false;
  bool _isMeleeAttack = false;
  ::MovePattern _movePattern;

 private:
  void MakeDodgeMove(Character& attacker);
  engine::Vec3 DodgeMarkPoint() const;
  engine::Object& MovingPivotObject() const;
  engine::Routine PreMoveRoutine();
  engine::Routine PostMoveRoutine();
  engine::Routine UnpetrifyRoutine();
  // A figure that neither breathes fire nor is one of the kinds that attack where they stand.
  bool DropsStepsWhenWaiting() const;
  void ShowWeapon(const WeaponData& weapon);

  engine::Vec3 _startingPos;
  engine::Vec2 _attackingTargetPos;
  engine::Ref<Character> _lastCharacterTarget;
  CharacterEvents* _characterEvents = nullptr;
  engine::Vec2 _lastAttackByPos;
  WeaponData* _lastDamageTakenBy = nullptr;
  int _lastDamageReceived = 0;
  float _jumpingMovingSpeed = 0;
  int _comboDamageBonus = 0;
  engine::Vec2 _movementDirection;
  CharacterVisual* _visual = nullptr;
  ::MovePatternState _movePatternState = MovePatternState::GoingForward;
  int _currentAttackAttemptCount = 0;
  engine::Vec3 _lastJumpPosition;
  bool _isCounterAttacking = false;
  float _lastDistanceFromTarget = std::numeric_limits<float>::max();
  engine::TweenPtr _jumpingAnimation;
  engine::TweenPtr _landingScaleTweener;
  bool _wasGoingBackward = false;
  Cell* _incomingCell = nullptr;
  std::vector<MoveDirection> _directionToProcess;
  Cell* _lastCellMovedOn = nullptr;
  MoveDirection _lastMoveDirection = MoveDirection::None;
  engine::TweenPtr _scaleToHideAndKillTweener;
  engine::TweenPtr _pushBackTweener;
  int _petrifiedTurnRemaining = 0;
  bool _isPetrified = false;
  bool _isPreMoveOver = false;
  bool _isPostMoveOver = false;
  int _totalLifeTurn = 0;
  engine::TweenPtr _dodgeTweener;
  engine::Ref<CharacterAttackingPhase> _attackingPhase;
  engine::Object* _projectile = nullptr;
};
