/*
 * Runs one figure on the battle grid, hero or monster: it walks from cell to cell, takes hits,
 * dodges, is pushed back and attacks a queue of targets. Init must come first, since it binds the
 * visual and the event sink and builds the state machine that Update drives. An attack passes from
 * StartAttack through AttackBeginPhase, OnAttacking and the jump to AttackEndPhase, while
 * HandleAttackState takes the next pending target or sends the figure home. Positions live on the
 * visual's moving pivot; CurrentCell, _lastCellMovedOn and _incomingCell tie the figure to the
 * grid. Running tweens sit in slots, so they can be tested, completed or killed.
 */
#include "battle/Character.h"

#include <cmath>

#include "battle/BattleScreens.h"
#include "battle/Cell.h"
#include "battle/CharacterAttackingPhase.h"
#include "battle/CharacterEvents.h"
#include "battle/CharacterEyeAttackingPhase.h"
#include "battle/CharacterStateMessage.h"
#include "battle/CharacterVisual.h"
#include "battle/Firebreath.h"
#include "battle/GridCircle.h"
#include "battle/StateIdle.h"
#include "battle/StateMoving.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "foundation/utils/Extensions.h"
#include "foundation/utils/MonoExtensions.h"
#include "foundation/utils/TransformExtensions.h"
#include "foundation/utils/Utils.h"
#include "progression/HeroData.h"
#include "progression/WeaponData.h"
#include "progression/WeaponPrefab.h"

namespace {

// Compared with the current weapon's id in IsKunaiWeapon. A match stops walking and sideways jump
// movement, raises the jump and moves the hit to its peak.
constexpr const char* kKunaiId = "weapon09";
// At or below this length a difference vector counts as zero, which keeps DirectionTo from
// dividing by nearly nothing.
constexpr float kSmallDistance = 1e-5f;

// The unit vector from a to b in the plane; zero when they are at most 1e-5 apart.
engine::Vec2 DirectionTo(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = b - a;
  const float length = d.Length();
  return length <= kSmallDistance ? engine::Vec2{} : d / length;
}

// The handle leaves the slot before the kill, so a kill callback made by Forget finds another
// value there and leaves the slot alone.
void KillTween(engine::TweenPtr& slot) {
  if (engine::TweenPtr tween = std::move(slot)) tween->Kill();
}

bool IsActive(const engine::TweenPtr& tween) { return tween && tween->IsActive(); }

// Completes a running tween at once; a copy of the handle, since its own callbacks may forget it.
void CompleteTween(const engine::TweenPtr& slot) {
  if (engine::TweenPtr tween = slot; IsActive(tween)) tween->Complete();
}

// Empties the slot when the tween held there ends, unless another has taken its place.
std::function<void()> Forget(engine::TweenPtr& slot, const engine::TweenPtr& tween) {
  // The callback is stored in the tween itself, so it captures the bare address and not the
  // handle, which would keep the tween alive. The address is only compared, never dereferenced.
  const engine::Tween* held = tween.get();
  return [&slot, held] {
    if (slot.get() == held) slot.reset();
  };
}

}  // namespace

Character::~Character() = default;

// --- Identity and creation ---------------------------------------------------------------------

Character& Character::Init(CharacterVisual& visual, CharacterEvents& characterEvents) {
  // Must be set before UpdateWeaponSprite below, because ShowWeapon dereferences _visual without a
  // test.
  _visual = &visual;
  _characterEvents = &characterEvents;
  PendingTargets.clear();
  Surprised = false;
  _totalLifeTurn = 0;
  if (IsHero()) {
    gameObject().SetTag("Hero");
    if (visual.Collider()) visual.Collider()->SetSize({1, 1});
    UpdateWeaponSprite();
  } else {
    visual.HideWeapon();
    gameObject().SetTag("Monster");
  }
  FSM = std::make_unique<CharacterStateMachine>(*this);
  ResetMovingTarget();
  return *this;
}

void Character::Update() {
  // Before Init there is no state machine, and an early update does nothing.
  if (FSM) FSM->Update(*this);
}

// The jump, push-back and dodge tweens call back through a bare this pointer, so they have to end
// together with the figure.
void Character::OnDestroy() {
  KillTween(_landingScaleTweener);
  KillTween(_jumpingAnimation);
  KillTween(_pushBackTweener);
  KillTween(_dodgeTweener);
}

// Usable only after Init, since _visual is not tested. The same holds for whatever reads or writes
// the figure's position or scale through this object.
engine::Object& Character::MovingPivotObject() const { return *_visual->MovingPivot; }

void Character::SetTag(const std::string& tag) {
  gameObject().SetTag(tag);
  MovingPivotObject().SetTag(tag);
}

void Character::SetCollisionLayer(int layer) { MovingPivotObject().SetLayer(layer); }

void Character::HideTarget() { _visual->HideTarget(); }

engine::Object* Character::FXPivot() const { return _visual ? _visual->FXPivot() : nullptr; }

float Character::HP01() const {
  // With 30 hit points of 40 the result is 0.75. A maximum of zero gives 0 instead of a division
  // by zero.
  const int max = HPMax();
  return max == 0 ? 0.0f : static_cast<float>(HP()) / static_cast<float>(max);
}

AnimationState Character::GetIdleAnimId() const {
  // Tested before the weapon, so a petrified figure holding a ranged weapon still gets the
  // petrified idle.
  if (_isPetrified) return AnimationState::IdlePetrified;
  if (const WeaponData* weapon = GetCurrentWeapon(); weapon && weapon->IsRangedAttack())
    return AnimationState::IdleRanged;
  return AnimationState::Idle;
}

void Character::OnWeaponBroken(const std::string& /*weaponId*/) { UpdateWeaponSprite(); }

engine::Routine Character::OnPreMoveCR() { return PreMoveRoutine(); }

engine::Routine Character::OnPostMoveCR() { return PostMoveRoutine(); }

engine::Routine Character::PreMoveRoutine() {
  _isPreMoveOver = true;
  co_await engine::NextFrame();
}

engine::Routine Character::PostMoveRoutine() {
  _isPostMoveOver = true;
  co_await engine::NextFrame();
}

// --- Hit points and life -----------------------------------------------------------------------

void Character::DecreaseHP(int damage) { SetHP(std::max(0, HP() - damage)); }

// Bypasses TakeDamage: no damage event and no state machine message go out, only the hit points
// and the grid links are cleared.
void Character::Kill() {
  SetHP(0);
  RemoveFromMap();
}

// A figure that is being scaled away already counts as dead, even with hit points left.
// AttackBeginPhase therefore skips it and OnDamageTaken does not push it.
bool Character::IsDead() const { return HP() <= 0 || IsActive(_scaleToHideAndKillTweener); }

// The jump and landing slots are not looked at here but in IsAttackAnimating; the dodge slot is
// tested in neither.
bool Character::IsAnimating() const {
  return IsActive(_pushBackTweener) || (_visual && _visual->IsAnimating()) ||
         IsActive(_scaleToHideAndKillTweener);
}

void Character::RemoveFromMap() {
  // Both links have to go, the occupied cell and the reserved one: a reservation left behind would
  // make OnDamageTaken treat that cell as taken. Both pointers end up null, so a second call does
  // nothing, as when Kill follows a deadly hit.
  if (CurrentCell) CurrentCell->RemoveCharacter(*this);
  CurrentCell = nullptr;
  if (_incomingCell) _incomingCell->ClearIncoming();
  _incomingCell = nullptr;
}

// IsDead turns true as soon as this tween is running, before Kill brings the hit points to zero. A
// repeated call replaces the running tween and its delay.
void Character::ScaleToHideAndKill(float delay) {
  KillTween(_scaleToHideAndKillTweener);
  _scaleToHideAndKillTweener =
      engine::Tweens::Scale(MovingPivotObject(), engine::Vec3::zero(), 0.2f);
  const engine::Tween* held = _scaleToHideAndKillTweener.get();
  _scaleToHideAndKillTweener->SetDelay(delay)
      .SetEase(engine::Ease::InBack)
      .OnComplete([this, held] {
        // Listeners are told first, while the figure still has its cell and hit points; Kill then
        // clears both.
        if (_characterEvents) _characterEvents->OnScaleToDead(this);
        Kill();
        // A listener may have started another shrink in the meantime, so the slot is emptied only
        // if it still holds this tween.
        if (_scaleToHideAndKillTweener.get() == held) _scaleToHideAndKillTweener.reset();
      });
  // Tied to the figure rather than the pivot: its callback is the figure's.
  _scaleToHideAndKillTweener->SetTarget(*this);
}

// --- Damage ------------------------------------------------------------------------------------

int Character::GetDamage() {
  // The bonus counts for at most ten steps of a quarter each, which caps the factor at 3.5. With a
  // base of 7 and a bonus of 3, 1.75 times 7 is 12.25, and rounding up gives 13.
  const int combo = std::min(_comboDamageBonus, 10);
  const float damage =
      (1.0f + 0.25f * static_cast<float>(combo)) * static_cast<float>(ComputeDamage());
  return engine::Mathf::CeilToInt(damage);
}

bool Character::IsWeaponWeakAgainstMe(const WeaponData* weapon) const {
  if (!weapon) return false;
  const Element k = weapon->Config.ElementWeak;
  // None must not match None, or a weapon without a weak element would count as weak against every
  // figure without an element. The critical and miss tests below keep the same rule.
  return k != Element::None && k == GetCharacterElement();
}

bool Character::IsWeaponCriticalAgainstMe(const WeaponData* weapon) const {
  if (!weapon) return false;
  const Element k = weapon->Config.ElementCritical;
  return k != Element::None && k == GetCharacterElement();
}

bool Character::IsWeaponMissAgainstMe(const WeaponData* weapon) const {
  if (!weapon) return false;
  const Element k = weapon->Config.ElementMiss;
  return k != Element::None && k == GetCharacterElement();
}

// Tries the dodge first, then scales the damage, stores it and tells the others. Returns the
// scaled damage, or 0 for a dodge or a locked chest. Only the hit points are clamped at zero, so
// the returned value can exceed what the figure had left: 20 damage against 5 hit points still
// returns 20.
int Character::TakeDamage(Character* attacker, WeaponData* weapon, int damage,
                          engine::Vec2 contactPoint) {
  float dodgeChance = IsWeaponMissAgainstMe(weapon) ? 0.5f : 0.0f;
  const bool betweenMonsters = IsMonster() && attacker && attacker->IsMonster();
  // The salamander's own dodge chance replaces the weapon's.
  if (attacker && attacker->Id() == "salamander") dodgeChance = 0.17f;
  if (_characterEvents) _characterEvents->OnAttackThrown(attacker, this);

  // Hits between monsters, such as one pushed into another, cannot be dodged. Nor can damage
  // without an attacker, or a hit on a petrified or static figure.
  if (!betweenMonsters && attacker && !_isPetrified && !IsStatic()) {
    // The two chances add up: 0.5 from the weapon's miss element and a MissRate of 0.1 mean a
    // dodge when the draw is at most 0.6.
    if (engine::Random::Value() <= dodgeChance + MissRate()) {
      Play(AnimationState::Dodge);
      // Taken before the dodge starts to shift the pivot, so the mark belongs to the spot where
      // the figure was hit.
      const engine::Vec3 markPoint = DodgeMarkPoint();
      MakeDodgeMove(*attacker);
      if (_characterEvents) _characterEvents->OnDodged(attacker, this, markPoint);
      // A dodge leaves before the resistance, critical and last-damage fields are written, so
      // these still describe the previous hit.
      return 0;
    }
  }

  IsReceivingCriticalDamage = false;
  // Resistance rules out a critical hit: 10 damage becomes 5 when resisted and 20 when critical.
  // The random draw for a critical hit is made only if the element has not already decided it.
  IsDamageResistant = IsWeaponWeakAgainstMe(weapon);
  if (weapon && attacker && !IsDamageResistant)
    IsReceivingCriticalDamage = IsWeaponCriticalAgainstMe(weapon) ||
                                engine::Random::Value() <= weapon->Config.CriticalChances;
  if (IsDamageResistant)
    damage = engine::Mathf::RoundToInt(static_cast<float>(damage) * 0.5f);
  else if (IsReceivingCriticalDamage)
    damage *= 2;
  // The hit is still reported to the state machine and the listeners, with a damage of 0.
  if (IsLockedChest()) damage = 0;

  // These three fields are written before anyone is told of the hit, because OnDamageTaken takes
  // the push force from the weapon and PushBack passes on part of the damage.
  _lastAttackByPos = contactPoint;
  _lastDamageTakenBy = weapon;
  _lastDamageReceived = damage;
  SetHP(std::max(0, HP() - damage));
  if (FSM) FSM->OnMessage(CharacterDamageTaken(attacker, this));
  if (_characterEvents) _characterEvents->OnDamaged(attacker, this, weapon, damage);
  // The figure leaves the grid last, so the state machine and the listeners still find its
  // CurrentCell while they handle a deadly hit.
  if (IsDead()) RemoveFromMap();
  return damage;
}

// The mark sits three quarters of the drawn height above the map point: at y 2 with a height of
// 1.2 that is 2.9. If the figure has a status bar, the bar's own y is used instead.
engine::Vec3 Character::DodgeMarkPoint() const {
  const engine::Vec3 s = GetPosition();
  // The figure's drawn height, measured from its map point (the figure's root stays where it
  // was made, so measuring from there would count the distance to it).
  float y = s.y + 0.75f * TransformExtensions::GetHeight(&MovingPivotObject());
  if (engine::Object* bar = BattleScreens::Current().FindStatusBar(gameObject()))
    y = bar->position().y;
  return {s.x, y, s.z};
}

void Character::MakeDodgeMove(Character& attacker) {
  engine::Object& pivot = MovingPivotObject();
  const engine::Vec3 s = GetPosition();
  // Points from the attacker's last jump position to this figure, so the figure slips half a unit
  // further along the line of attack. If the two points coincide the vector is zero and it stays
  // in place.
  const engine::Vec2 d = DirectionTo(attacker.GetLastJumpPosition().xy(), s.xy());
  KillTween(_dodgeTweener);
  auto out = engine::Tweens::Move(pivot, s + engine::Vec3(d * 0.5f), 0.18f);
  out->SetEase(engine::Ease::OutCubic);
  auto back = engine::Tweens::Move(pivot, s, 0.18f);
  back->SetEase(engine::Ease::Linear);
  auto sequence = engine::Sequence::Create();
  // Out, hold and back take 0.18 seconds each, 0.54 in all, measured in unscaled time.
  sequence->Append(out).AppendInterval(0.18f).Append(back);
  sequence->SetUpdate(engine::UpdateType::Unscaled).SetTarget(pivot);
  engine::Ref<engine::Object> handle(&pivot);
  sequence->OnComplete([this, handle, s] {
    if (handle) handle->SetPosition(s);
    Play(AnimationState::Idle);
  });
  sequence->OnKill(Forget(_dodgeTweener, sequence));
  _dodgeTweener = sequence;
}

// --- Animation ---------------------------------------------------------------------------------

AnimationState Character::GetOverrideAnim(const std::string& animName,
                                          AnimationState defaultValue) {
  // Invalid is what an unknown name parses to, so it doubles as the sign that no such animation
  // exists and defaultValue applies.
  const AnimationState state =
      Utils::Enum::TryParse<AnimationState>(animName, AnimationState::Invalid);
  return state == AnimationState::Invalid ? defaultValue : state;
}

void Character::Play(AnimationState anim) {
  if (const WeaponData* weapon = GetCurrentWeapon(); weapon && !_isPetrified) {
    // The weapon's id, with its first letter raised, is appended to the animation name: Landing
    // with weapon09 is looked up as LandingWeapon09. If the enum has no such value, the plain
    // animation plays. Petrified figures skip the lookup.
    const std::string variant =
        std::string(ToString(anim)) + Extensions::ToUpperFirst(weapon->Config.Id);
    anim = GetOverrideAnim(variant, anim);
  }
  // Tested after the variant lookup, so a weapon's own peak animation still plays, while the plain
  // one is dropped and the current animation runs on.
  if (anim == AnimationState::JumpPeakReached) return;
  if (_visual) _visual->Play(std::string(ToString(anim)));
}

// --- Position and walking ----------------------------------------------------------------------

void Character::SetPosition(float x, float y) {
  // During a kunai jump, position writes through this method are ignored and the figure stays over
  // its spot.
  if (IsActive(_jumpingAnimation) && IsKunaiWeapon()) return;
  // Depth is derived from y, so a figure higher on the map has a larger z: at y 1.5 it is 3 minus
  // MinZOffset. Code that writes the pivot's position directly has to keep this relation itself.
  MovingPivotObject().SetPosition({x, y, 2 * y - MinZOffset});
}

engine::Vec3 Character::GetPosition() const { return MovingPivotObject().position(); }

engine::Vec2 Character::GetPositionXY() const { return GetPosition().xy(); }

void Character::LookAt(engine::Vec3 point) {
  engine::Vec3 scale = MovingPivotObject().localScale();
  // Only the sign of x changes, so the figure keeps its width. A point straight above or below
  // counts as lying to the right.
  scale.x = point.x >= GetPosition().x ? std::fabs(scale.x) : -std::fabs(scale.x);
  SetLocalScale(scale);
}

void Character::SetLocalScale(engine::Vec3 scale) {
  MovingPivotObject().SetLocalScale(scale);
  // The bar is a child of the pivot and would be mirrored with it. Giving the bar the same sign as
  // its parent cancels this: minus one times minus one shows it the right way round.
  if (engine::Object* bar =
          Utils::Component::GetChild(&MovingPivotObject(), "BarMonsterCanvas(Clone)")) {
    engine::Vec3 barScale = bar->localScale();
    barScale.x = std::copysign(std::fabs(barScale.x), scale.x);
    bar->SetLocalScale(barScale);
  }
}

// The tween writes the pivot directly, so each update sends x and y through SetPosition again to
// bring the depth in line with the new y.
void Character::OnUpdatePushBack() {
  const engine::Vec3 p = GetPosition();
  SetPosition(p.x, p.y);
}

void Character::SetTargetPos(engine::Vec3 point) {
  MoveToPos = point;
  // HasReachTarget compares with the distance of its previous call. Starting from the largest
  // float keeps its first check for this target from looking like an overshoot.
  _lastDistanceFromTarget = std::numeric_limits<float>::max();
  const engine::Vec3 position = GetPosition();
  _movementDirection = DirectionTo(position.xy(), point.xy());
  const engine::Vec3 delta = point - position;
  const float planar = engine::Vec2::Distance(point.xy(), position.xy());
  const float squared = delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
  // A target that differs only in depth counts as no target, because walking changes x and y alone
  // and would have no direction to follow.
  if (squared < 1e-10f || engine::Mathf::Approximately(planar, 0)) ResetMovingTarget();
  if (engine::Vec2::Dot(_movementDirection, _movementDirection) < 1e-10f) ResetMovingTarget();
}

void Character::ResetMovingTarget() {
  MoveToPos = NoTargetPos;
  _movementDirection = {};
}

bool Character::HasReachTarget() {
  const float d = engine::Vec2::Distance(GetPositionXY(), MoveToPos.xy());
  if (d > _lastDistanceFromTarget) return true;  // overshot
  _lastDistanceFromTarget = d;
  return d <= TargetReachedDistance;
}

void Character::OnMoving() {
  if (IsKunaiWeapon()) return;
  // The direction is a unit vector, so a speed of 3 and a frame of 0.02 seconds move the figure by
  // 0.06. This uses scaled time, whereas the attack jump runs on unscaled time.
  const engine::Vec2 p =
      GetPositionXY() + _movementDirection * (RunningSpeed() * engine::Time::deltaTime());
  SetPosition(p.x, p.y);
}

void Character::OnTargetReached() {
  if (_characterEvents) _characterEvents->OnTargetReached();
}

void Character::OnPreMove() {
  // Cleared before the coroutine starts, since PreMoveRoutine sets the flag again, and does so
  // ahead of its one-frame wait. In the other order the flag could be cleared after it was set.
  // OnPostMove follows the same order.
  _isPreMoveOver = false;
  StartCoroutine(OnPreMoveCR());
}

void Character::OnPostMove() {
  _isPostMoveOver = false;
  StartCoroutine(OnPostMoveCR());
}

// --- Grid cells and paths ----------------------------------------------------------------------

void Character::SetCurrentCell(Cell* newCell) {
  // Updated even if the cell stays the same, because a difference between _lastCellMovedOn and
  // CurrentCell is read elsewhere as a walk in progress.
  _lastCellMovedOn = newCell;
  if (newCell == CurrentCell) {
    engine::Log::Info("Character (" + Name() + ") is already on " +
                      (newCell ? newCell->ToString() : std::string("no cell")));
    return;
  }
  // The old cell lets go of the figure before the new one takes it. A null newCell leaves the
  // figure off the grid.
  if (CurrentCell) CurrentCell->RemoveCharacter(*this);
  CurrentCell = newCell;
  if (newCell) newCell->AddCharacter(*this);
}

const std::vector<MoveDirection>& Character::CurrentMoveDirection() const {
  // Any state other than GoingForward, waiting included, selects the pattern's other list.
  return MovePattern().GetDirections(_movePatternState == MovePatternState::GoingForward);
}

void Character::MoveToPath(const std::vector<MoveDirection>& directions) {
  _directionToProcess = directions;
  _lastCellMovedOn = CurrentCell;
  // A leading Pause or Skip uses up this call: it is removed and the remaining steps stay queued
  // for ResumeMovementPause.
  if (!_directionToProcess.empty() && (_directionToProcess.front() == MoveDirection::Pause ||
                                       _directionToProcess.front() == MoveDirection::Skip)) {
    _directionToProcess.erase(_directionToProcess.begin());
    return;
  }
  MaybeProcessNextMovement();
}

// Starts the next queued step and returns true, or settles the figure and returns false. For the
// path Left, Left the first step only changes _lastCellMovedOn and the second also changes
// CurrentCell, so cells passed on the way are never occupied.
bool Character::MaybeProcessNextMovement() {
  if (!_directionToProcess.empty()) {
    const MoveDirection step = _directionToProcess.front();
    if (step == MoveDirection::Skip) {
      _directionToProcess.erase(_directionToProcess.begin());
      SetCurrentCell(_lastCellMovedOn);
      return false;
    }
    // Unlike a Skip, a Pause stays at the front of the queue. The next ResumeMovementPause removes
    // it, and the one after that walks on.
    if (step == MoveDirection::Pause) {
      SetCurrentCell(_lastCellMovedOn);
      return false;
    }
    Cell* next = _lastCellMovedOn ? _lastCellMovedOn->GetCellFrom(step) : nullptr;
    if (next && next != _lastCellMovedOn) {
      _directionToProcess.erase(_directionToProcess.begin());
      _lastCellMovedOn = next;
      _lastMoveDirection = step;
      // The final cell is taken when the last step begins, before the figure has walked there.
      if (_directionToProcess.empty()) SetCurrentCell(next);
      const engine::Vec3 target = next->ToMapPos();
      SetTargetPos({target.x, target.y, GetPosition().z});
      LookAt(MoveToPos);
      return true;
    }
    // The step leads to no other cell, so the figure settles where it is and the rest of the path
    // is dropped.
    SetCurrentCell(_lastCellMovedOn);
  }
  _directionToProcess.clear();
  // SetCurrentCell makes both cells equal, so they can differ here only if the queue was empty on
  // entry. The figure then takes the cell it last walked to, unless that one is occupied, in which
  // case CurrentCell stays as it is.
  if (_lastCellMovedOn && _lastCellMovedOn != CurrentCell) {
    engine::Log::Warning("Problem #1: Current CELL isn't properly set for monster: " + Name());
    if (_lastCellMovedOn->IsOccupied())
      engine::Log::Warning("Problem #2: _lastCellMovedOn is already Occupied");
    else
      SetCurrentCell(_lastCellMovedOn);
  }
  return false;
}

void Character::ResumeMovementPause() {
  _lastCellMovedOn = CurrentCell;
  if (_directionToProcess.empty()) return;
  if (_directionToProcess.front() == MoveDirection::Pause) {
    _directionToProcess.erase(_directionToProcess.begin());
    return;
  }
  // The end cell of all remaining steps is reserved before the first of them is walked, so that
  // OnDamageTaken of other figures sees it as taken. A path that leads nowhere or back to the
  // figure's own cell is dropped.
  if (!_incomingCell) {
    Cell* destination = CurrentCell ? CurrentCell->FindCell(_directionToProcess) : nullptr;
    if (!destination || destination == CurrentCell) {
      _directionToProcess.clear();
      return;
    }
    if (destination->IsOccupied()) return;  // the steps wait for a later turn
    destination->AddIncoming(*this);
  }
  MaybeProcessNextMovement();
}

// --- Move-pattern state ------------------------------------------------------------------------

bool Character::DropsStepsWhenWaiting() const {
  // The answer is used twice: SetWaitingToAttack resets the movement pattern on true, and
  // OnDamageTaken uses it to choose between retreat and advance. A new id in this list changes
  // both.
  const std::string id = Id();
  return !IsFireballAttack() && id != "spider" && id != "mushroomToxic" && id != "eye";
}

void Character::SetMovePatternState(::MovePatternState state) {
  if (IsHero()) return;
  // Stored before the event goes out, so a listener that asks the figure already finds it waiting.
  // The event is sent on each call with that state, even if nothing changed.
  _movePatternState = state;
  if (state == MovePatternState::WaitingToAttack && _characterEvents)
    _characterEvents->OnWaitingToAttack(this);
  if (_visual) _visual->SetWaitingToAttack(state == MovePatternState::WaitingToAttack);
}

void Character::SetWaitingToAttack() {
  if (IsHero()) return;
  // Remembered now because the state is about to become WaitingToAttack, which hides the
  // direction. OnDamageTaken needs it to decide where the figure goes after the wait.
  _wasGoingBackward = _movePatternState == MovePatternState::GoingBackward;
  ++_currentAttackAttemptCount;
  if (_currentAttackAttemptCount > AttackAttemptCountMax())
    engine::Log::Warning("SetWaitingToAttack() - " + Name() + ": _currentAttackAttemptCount (" +
                         std::to_string(_currentAttackAttemptCount) +
                         ") should NEVER be bigger than AttackAttemptCountMax (" +
                         std::to_string(AttackAttemptCountMax()) + ")");
  if (DropsStepsWhenWaiting()) ResetMovementPattern();
  SetMovePatternState(MovePatternState::WaitingToAttack);
}

void Character::SetMovingForward() {
  if (IsHero()) return;
  ResetMovementPattern();
  _wasGoingBackward = false;
  SetMovePatternState(MovePatternState::GoingForward);
}

void Character::SetMovingBackward() {
  if (IsHero()) return;
  ResetMovementPattern();
  if (_movePatternState == MovePatternState::GoingBackward)
    engine::Log::Warning("Monster was already going backard... This shouldn't be called twice");
  // _wasGoingBackward keeps its value here, unlike in SetMovingForward; it is set again at the
  // next wait.
  SetMovePatternState(MovePatternState::GoingBackward);
}

bool Character::HasReachedAttackAttemptMax() const {
  if (IsHero()) return false;
  if (_currentAttackAttemptCount > AttackAttemptCountMax())
    engine::Log::Warning(Name() + ": _currentAttackAttemptCount (" +
                         std::to_string(_currentAttackAttemptCount) +
                         ") should NEVER be bigger than AttackAttemptCountMax (" +
                         std::to_string(AttackAttemptCountMax()) + ")");
  // With a maximum of 2, one attempt gives false and the second gives true. The count goes back to
  // 0 once OnDamageTaken has ended the wait.
  return _currentAttackAttemptCount >= AttackAttemptCountMax();
}

// --- Push-back ---------------------------------------------------------------------------------

Cell* Character::GetBackCell(Cell* cell) const {
  if (!cell) return nullptr;
  // No step is under way, so _lastMoveDirection belongs to an earlier walk and must not steer the
  // push. The result can be null, which callers have to test.
  if (!_lastCellMovedOn || _lastCellMovedOn == CurrentCell) return cell->Back();
  // Walking along the ring, the push goes back the way the figure came.
  switch (_lastMoveDirection) {
    case MoveDirection::Right:
      return cell->Left();
    case MoveDirection::Left:
      return cell->Right();
    default:
      return cell->Back();
  }
}

// A layerCount of 0 asks for the push force of the weapon that hit last, and a positive count is
// used as given. A chest recoils first; heroes, dead figures and figures off the grid are not
// pushed.
void Character::OnDamageTaken(int layerCount) {
  if (IsChest()) {
    // A chest only recoils towards the cell behind it and back.
    if (CurrentCell && CurrentCell->Layer == GridCircle::LastLayer) return;
    Cell* back = GetBackCell(CurrentCell);
    if (!back) {
      engine::Log::Warning("OnDamageTaken() fail to found a proper backCell for CHEST...");
      return;
    }
    // Completed rather than killed, so the earlier move reaches its end point and the new one does
    // not start from halfway.
    CompleteTween(_pushBackTweener);
    _pushBackTweener =
        engine::Tweens::Move(MovingPivotObject(), back->ToMapPos(), _pushBackAnimDurationPerCell);
    _pushBackTweener->SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateType::Unscaled)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnUpdate([this] { OnUpdatePushBack(); })
        .OnComplete(Forget(_pushBackTweener, _pushBackTweener));
  }
  // Without a weapon, as in the hits PushBack passes on, the force is 0 and this method moves
  // nothing; PushBack moves the occupant itself.
  if (layerCount == 0)
    layerCount = (_lastDamageTakenBy && !IsChest()) ? _lastDamageTakenBy->PushBackForce() : 0;
  if (IsHero() || IsDead() || !CurrentCell) return;

  if (layerCount >= 1) {
    // In mid-walk the push is counted from the cell being walked into, not from the one the figure
    // still holds.
    const bool walkingIntoAnother = _lastCellMovedOn && _lastCellMovedOn != CurrentCell;
    Cell* cell = walkingIntoAnother ? _lastCellMovedOn : CurrentCell;
    int steps = 0;
    // The last layer ends the push. With a force of 3 and the last layer two free cells away, the
    // loop counts two steps and the move lasts twice the per-cell duration.
    while (cell && steps < layerCount) {
      if (cell->Layer == GridCircle::LastLayer) break;
      cell = GetBackCell(cell);
      if (!cell) break;
      const bool takenByAnother =
          (cell->OccupiedBy && cell->OccupiedBy.get() != this) ||
          (cell->IncomingCharacter && cell->IncomingCharacter.get() != this);
      if (takenByAnother) break;  // the occupant is pushed on from here
      ++steps;
    }
    // Has to wait until the loop is over, since GetBackCell recognises a walk by the difference
    // this call removes. It has to precede PushBack, which compares its target with CurrentCell.
    if (walkingIntoAnother) SetCurrentCell(_lastCellMovedOn);
    if (cell)
      PushBack(cell->ToMapPos(), cell, nullptr,
               static_cast<float>(steps) * _pushBackAnimDurationPerCell);
    else
      engine::Log::Warning("OnDamageTaken() fail to found a proper backCell...");
  }

  // A hit on a waiting figure with no attempts left ends the wait. It retreats, unless it is one
  // that keeps its steps and was not retreating before; that one goes forward.
  if (IsWaitingToAttack() && HasReachedAttackAttemptMax()) {
    if (DropsStepsWhenWaiting() || _wasGoingBackward)
      SetMovingBackward();
    else
      SetMovingForward();
    _currentAttackAttemptCount = 0;
  }
}

// A free nextCell is taken at once, before the animation. If it is occupied, the figure moves
// there on screen but keeps its old cell until the occupant has moved on. When A is pushed into B
// and B into C, C takes a free cell, its onContinue lets B take C's cell, and B's lets A take B's.
void Character::PushBack(engine::Vec3 toPos, Cell* nextCell, std::function<void()> onContinue,
                         float animDurationSec) {
  engine::Ref<Character> occupant;
  if (nextCell && nextCell != CurrentCell) {
    if (nextCell->IsOccupied()) {
      occupant = nextCell->OccupiedBy;
    } else {
      SetCurrentCell(nextCell);
      if (_incomingCell) _incomingCell->ClearIncoming();
      _incomingCell = nullptr;
      if (onContinue) onContinue();
    }
  }
  CompleteTween(_pushBackTweener);
  // The depth of the end point too, so the last step of the move draws at the right depth.
  toPos.z = 2 * toPos.y - MinZOffset;
  _pushBackTweener = engine::Tweens::Move(MovingPivotObject(), toPos, animDurationSec);
  _pushBackTweener->SetEase(engine::Ease::Linear)
      .SetUpdate(engine::UpdateType::Unscaled)
      .OnUpdate([this] { OnUpdatePushBack(); })
      .OnComplete(Forget(_pushBackTweener, _pushBackTweener));

  if (!occupant) return;
  // The push reaches the occupant just before the move ends; the chain then settles from its far
  // end back to the figure hit first.
  MonoExtensions::Execute(
      *this, animDurationSec - 0.075f, [this, occupant, nextCell, onContinue]() {
        // The occupant is looked up again through its reference, since it may have been destroyed
        // during the delay. With a move of 0.2 seconds this runs after 0.125.
        Character* other = occupant.get();
        if (!other) return;
        // Half of the damage is passed on: a hit of 12 gives the occupant 6, and if that one is
        // pushed into another, 3. With no weapon given, neither resistance nor a critical hit
        // changes the amount.
        other->TakeDamage(this, nullptr,
                          engine::Mathf::RoundToInt(static_cast<float>(_lastDamageReceived) * 0.5f),
                          _lastJumpPosition.xy());
        Cell* destination = nullptr;
        if (nextCell->Layer == GridCircle::LastLayer && CurrentCell &&
            CurrentCell->Layer == GridCircle::LastLayer) {
          // Along the outer ring: on past the occupant, away from the pushed figure.
          if (other->CurrentCell && other->CurrentCell == CurrentCell->Left())
            destination = nextCell->Left();
          else if (other->CurrentCell && other->CurrentCell == CurrentCell->Right())
            destination = nextCell->Right();
        } else if (nextCell->Layer == GridCircle::LastLayer) {
          // The push came from an inner layer and nothing lies beyond the outer ring, so the
          // occupant gives way to the left or right with even chances.
          destination = engine::Random::Value() < 0.5f ? nextCell->Left() : nextCell->Right();
        } else {
          destination = nextCell->Back();
        }
        if (other->HP() < 1 || IsActive(other->_scaleToHideAndKillTweener) || !destination) return;
        if (other->IsChest()) {
          if (onContinue) onContinue();
          return;
        }
        other->PushBack(
            destination->ToMapPos(), destination,
            [this, nextCell, onContinue] {
              // Runs after the occupant has taken its own destination, so nextCell has been left
              // by then.
              SetCurrentCell(nextCell);
              if (_incomingCell) _incomingCell->ClearIncoming();
              _incomingCell = nullptr;
              if (onContinue) onContinue();
            },
            _pushBackAnimDurationPerCell);
      });
}

// --- The attack --------------------------------------------------------------------------------

bool Character::IsRangedWeapon() const {
  // Without a weapon this test and the three after it are all false. GetAttackAnimation and
  // OnAttacking ask HasWeapon as well, because bare hands are handled like melee.
  const WeaponData* weapon = GetCurrentWeapon();
  return weapon && weapon->IsRangedAttack();
}

bool Character::IsMeleeWeapon() const {
  const WeaponData* weapon = GetCurrentWeapon();
  return weapon && weapon->IsMeleeAttack();
}

bool Character::IsBombWeapon() const {
  const WeaponData* weapon = GetCurrentWeapon();
  return weapon && weapon->IsBombAttack();
}

bool Character::IsKunaiWeapon() const {
  const WeaponData* weapon = GetCurrentWeapon();
  return weapon && weapon->Id() == kKunaiId;
}

void Character::SetAttackTargets(std::vector<engine::Ref<Character>> targets) {
  PendingTargets = std::move(targets);
  _isCounterAttacking = false;
}

void Character::SetNextPendingTarget(Character* target) {
  // Goes to the front because AttackBeginPhase takes its targets from there.
  PendingTargets.insert(PendingTargets.begin(), engine::Ref<Character>(target));
}

void Character::SetCurrentTarget(Character* target) {
  if (!target)
    engine::Log::Warning(
        "Never use SetCurrentTarget with a NULL monster. Use ResetAttackTarget instead");
  CurrentAttackTarget = target;
  // Outlives CurrentAttackTarget, which OnAttackFinished clears, so AttackBeginPhase can tell
  // whether the same target is attacked again.
  _lastCharacterTarget = target;
}

// --- Petrification -----------------------------------------------------------------------------

void Character::SetPetrifiedTurn(Character* attacker, int turnCount) {
  // Written even if the figure is petrified already: a new count of 3 replaces the old one, while
  // SetPetrified returns early and sends no second event. A count of 0 ends the petrification.
  _petrifiedTurnRemaining = turnCount;
  SetPetrified(attacker, turnCount > 0);
}

void Character::SetPetrified(Character* attacker, bool isPetrified) {
  if (isPetrified == _isPetrified) return;
  _isPetrified = isPetrified;
  if (isPetrified) {
    // The stone look itself is put on by the petrifier.
    if (_characterEvents) _characterEvents->OnPetrificationStarted(attacker, this);
  } else {
    StartCoroutine(UnpetrifyRoutine());
  }
}

void Character::Unpetrify() {
  SetPetrified(nullptr, false);
  _petrifiedTurnRemaining = 0;
}

void Character::OnGameIdle() {
  // Only the count changes here. The figure stays petrified until SetPetrified is called with
  // false.
  if (_petrifiedTurnRemaining > 0) --_petrifiedTurnRemaining;
}

engine::TweenPtr Character::ScaleTo(engine::Object& target, engine::Vec3 scale) {
  return engine::Tweens::Scale(target, scale, 0.22f);
}

engine::Routine Character::UnpetrifyRoutine() {
  if (_characterEvents) _characterEvents->OnUnpetrificationStarted(this);
  co_await engine::NextFrame();
  engine::Object& pivot = MovingPivotObject();
  // Saved with its sign before the shrink, so the figure grows back to the same size and faces the
  // same way.
  const engine::Vec3 scale = pivot.localScale();
  _visual->HideShadow();
  co_await engine::WaitForTween(ScaleTo(pivot, engine::Vec3::zero()));
  // The skin is swapped while the figure has no size, which hides the change.
  _visual->ApplyDefaultSkin();
  // SetPetrified cleared the flag before starting this routine, so this picks the normal idle and
  // weapon variants apply again.
  Play(GetIdleAnimId());
  engine::TweenPtr grow = ScaleTo(pivot, scale);
  grow->SetEase(engine::Ease::InQuad);
  co_await engine::WaitForTween(grow);
  SetLocalScale(scale);
  _visual->ShowShadow();
  co_await engine::WaitForSeconds(0.25f);
}

// --- Healing -----------------------------------------------------------------------------------

void Character::Heal(int healAmount) {
  if (healAmount <= 0) return;
  // Listeners hear of the amount applied, not the amount asked for: a heal of 10 at 35 of 40 hit
  // points reports 5. At full health the event still goes out, with 0.
  const int applied = std::min(HPMax() - HP(), healAmount);
  SetHP(HP() + applied);
  if (_characterEvents) _characterEvents->OnHealed(this, applied);
}

void Character::OnHeroHealed(HeroData* /*hero*/, int healAmount, bool /*skipFx*/) {
  // The hero's hit points live in its data, which is healed already.
  if (_characterEvents) _characterEvents->OnHealed(this, healAmount);
  if (FSM) FSM->OnMessage(CharacterHealed(this));
}

// --- The weapon display ------------------------------------------------------------------------

void Character::ShowWeapon(const WeaponData& weapon) {
  _visual->SetWeapon(GetWeaponSpriteName(), IsRangedAttack(), weapon.Broken());
}

void Character::UpdateWeaponSprite() {
  if (const WeaponData* weapon = GetCurrentWeapon()) ShowWeapon(*weapon);
  // The idle animation depends on the weapon, so it is chosen again. A figure that is not idle is
  // left alone, so the animation of its current action is not cut off.
  if (IsIdle) Play(GetIdleAnimId());
}

void Character::UpdateEquippedWeapons(const std::vector<WeaponData*>& equippedWeapons) {
  const WeaponData* current = GetCurrentWeapon();
  // The id is copied before UpdateWeapons runs, since the current weapon may be a different one
  // afterwards.
  const std::string currentId = current ? current->Id() : std::string();
  UpdateWeapons(equippedWeapons);
  // If the weapon held before is still in the new list, its picture stays. Otherwise the first
  // weapon of the list is shown.
  for (const WeaponData* weapon : equippedWeapons)
    if (weapon && weapon->Id() == currentId) return;
  if (equippedWeapons.empty() || !equippedWeapons.front()) {
    // No weapon to show: the holder goes rather than a picture of nothing.
    engine::Log::Warning("Failed to show the weapon of '" + Name() +
                         "': the equipped weapon list is empty");
    _visual->HideWeapon();
  } else {
    _visual->SetWeapon(equippedWeapons.front()->GetSpriteName(),
                       equippedWeapons.front()->IsRangedAttack(),
                       equippedWeapons.front()->Broken());
  }
  if (IsIdle) Play(GetIdleAnimId());
}

void Character::OnWeaponChanged(WeaponData* weapon) {
  OnWeaponChangedImpl(weapon);
  UpdateWeaponSprite();
  if (_characterEvents) _characterEvents->OnWeaponChanged(this, weapon);
}

void Character::OnWeaponRepaired(const std::string& weaponId, int /*healedAmount*/,
                                 bool /*skipFX*/) {
  // Only the current weapon is drawn, so a repair of another one changes nothing on screen.
  if (const WeaponData* weapon = GetCurrentWeapon(); weapon && weapon->Id() == weaponId)
    UpdateWeaponSprite();
}

void Character::OnLevelUp(const std::string& weaponId) {
  if (const WeaponData* weapon = GetCurrentWeapon(); weapon && weapon->Id() == weaponId)
    UpdateWeaponSprite();
}

// --- The attack sequence -----------------------------------------------------------------------

namespace {
// From this distance up AttackBeginPhase shortens the approach, and up to it the figure attacks on
// the spot.
constexpr float kCloseTargetDistance = 0.45f;
constexpr float kFireBreathWait = 0.3f;
constexpr float kShortAttackWait = 0.1f;
constexpr float kKunaiHangTime = 0.4f;
constexpr float kLandingSquashX = 1.15f;
constexpr float kLandingSquashY = 0.85f;
constexpr float kLandingDuration = 0.4f;
constexpr float kFireBreathLandingDuration = 1.3f;
// The whole swell takes 0.8 seconds: 0.15 of waiting, 0.15 of growing to 1.25 times the size and
// 0.5 of bouncing back.
constexpr float kEyeSwellDelay = 0.15f;
constexpr float kEyeSwellDuration = 0.15f;
constexpr float kEyeSwellBackDuration = 0.5f;
constexpr float kEyeSwellScale = 1.25f;
// A projectile appears after 0.05 seconds, lands 0.1 later and is removed 0.05 after that.
constexpr float kProjectileDelay = 0.05f;
constexpr float kProjectileFlight = 0.1f;
constexpr float kProjectileLinger = 0.05f;
}  // namespace

void Character::StartAttack() {
  // Kept for HandleAttackState, which sends the figure back here once no targets are left.
  _startingPos = GetPosition();
  // Nothing to attack: straight on to going home or idle.
  if (PendingTargets.empty()) {
    HandleAttackState();
    return;
  }
  AttackBeginPhase(PendingTargets.front().get());
}

void Character::AttackBeginPhase(Character* target) {
  // Removes the front entry whichever target was passed, so callers must pass the front one. Each
  // skipped target shortens the queue, which ends the mutual calls with HandleAttackState even if
  // all targets are dead.
  if (!PendingTargets.empty()) PendingTargets.erase(PendingTargets.begin());
  if (!target || target->IsDead()) {
    HandleAttackState();
    return;
  }
  // A different target clears the counterattack flag, and the same target sets it if it has
  // teleported this round; otherwise the flag stays. This must precede SetCurrentTarget, which
  // overwrites _lastCharacterTarget.
  if (target != _lastCharacterTarget.get())
    _isCounterAttacking = false;
  else if (_lastCharacterTarget && target->HasTeleportedThisRound())
    _isCounterAttacking = true;
  SetCurrentTarget(target);
  const engine::Vec2 from = GetPositionXY();
  const engine::Vec2 to = target->GetPositionXY();
  _attackingTargetPos = to;
  const engine::Vec2 delta = to - from;
  const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  _movementDirection = d <= 1e-5f ? engine::Vec2{} : engine::Vec2{delta.x / d, delta.y / d};
  // The landing point is one unit short of the target on the line of approach, so a target 3 units
  // away gives a jump of 2.
  if (d >= kCloseTargetDistance || engine::Mathf::Approximately(d, kCloseTargetDistance))
    _attackingTargetPos = _attackingTargetPos - _movementDirection;
  if (d <= kCloseTargetDistance) {
    engine::Log::Warning(
        "Target is really close! Handle this, Character shouldn't be moving... distance is = " +
        std::to_string(d));
    // JumpingMoveXY multiplies its step by this direction, so with zero the figure jumps on the
    // spot.
    _movementDirection = {};
  }
  LookAt(target->GetPosition());
  if (FSM) FSM->OnMessage(CharacterAttackBegin(this));
}

// Fire breath, mushroomToxic and weapons that are neither melee nor kunai only wait in place;
// spider and leech leave the move to the attacking phase; eye swells; the others jump. Apart from
// spider and leech, each path puts a sequence into _jumpingAnimation that ends in
// OnJumpingCompleted.
void Character::OnAttacking() {
  _lastJumpPosition = GetPosition();
  KillTween(_jumpingAnimation);
  const std::string id = Id();
  auto wait = [this](float seconds) {
    auto seq = engine::Sequence::Create();
    seq->AppendInterval(seconds).AppendCallback([this] { OnJumpingCompleted(); });
    seq->SetUpdate(engine::UpdateType::Unscaled);
    _jumpingAnimation = seq;
  };
  if (IsFireballAttack()) {
    wait(kFireBreathWait);
    return;
  }
  if (id == "spider" || id == "leech") {
    if (CharacterAttackingPhase* phase = _attackingPhase.get()) phase->MoveTowardOpponent();
    return;
  }
  if (id == "mushroomToxic") {
    wait(kShortAttackWait);
    return;
  }
  if (id == "eye") {
    _visual->HideExclamationMark();
    // Detached before the pivot grows, so that the bar does not swell with the figure.
    const engine::Ref<engine::Object> bar = CharacterEyeAttackingPhase::DetachStatusBar(*this);
    engine::Object& pivot = MovingPivotObject();
    const engine::Vec3 s = pivot.localScale();
    engine::TweenPtr back = engine::Tweens::Scale(pivot, s, kEyeSwellBackDuration);
    back->SetEase(engine::Ease::OutBounce);
    auto seq = engine::Sequence::Create();
    seq->AppendInterval(kEyeSwellDelay)
        .Append(engine::Tweens::Scale(pivot, s * kEyeSwellScale, kEyeSwellDuration))
        .Append(back)
        .AppendCallback([this, bar] {
          // The kill callback below can reattach the same bar afterwards, so ReattachStatusBar has
          // to cope with a second call.
          CharacterEyeAttackingPhase::ReattachStatusBar(*this, bar);
          OnJumpingCompleted();
        });
    // A swell cut short still brings the bar back (or away with its figure).
    seq->OnKill([self = engine::Ref<Character>(this), bar] {
      CharacterEyeAttackingPhase::ReattachStatusBar(self, bar);
    });
    seq->SetUpdate(engine::UpdateType::Unscaled);
    _jumpingAnimation = seq;
    return;
  }
  if (HasWeapon() && !IsMeleeWeapon() && !IsKunaiWeapon()) {
    wait(kShortAttackWait);
    return;
  }
  const float duration = AttackMovementDuration();
  const engine::Vec2 here = GetPositionXY();
  // The way is spread over rise and fall together: 2 units in 0.5 seconds make a speed of 4. The
  // kunai's hang time does not matter here, since a kunai jump does not travel.
  const engine::Vec2 way = _attackingTargetPos - here;
  // Without a target (an attack begun by hand) the jump stays where it is: the walk may have
  // left its own direction behind.
  _jumpingMovingSpeed = duration > 0 && CurrentAttackTarget
                            ? std::sqrt(way.x * way.x + way.y * way.y) / duration
                            : 0.0f;
  if (_characterEvents) _characterEvents->OnAttackMovementStarted(this);
  // The height is tweened on this pivot's local y, while JumpingMoveXY shifts the moving pivot.
  // The depth that SetPosition derives from y thus follows the ground position and not the arc.
  engine::Object& jumping = *_visual->JumpingPivot;
  const float y0 = jumping.localPosition().y;
  engine::TweenPtr rise =
      engine::Tweens::LocalMoveY(jumping, y0 + GetJumpingOffsetY(), duration / 2);
  rise->SetEase(engine::Ease::OutCirc).OnUpdate([this] { JumpingMoveXY(); }).OnComplete([this] {
    OnJumpingPeakReached();
  });
  engine::TweenPtr fall = engine::Tweens::LocalMoveY(jumping, y0, duration / 2);
  fall->SetEase(engine::Ease::InCirc)
      .OnStart([this] { OnJumpLandingStarted(); })
      .OnUpdate([this] { JumpingMoveXY(); })
      .OnComplete([this] { OnJumpingCompleted(); });
  auto seq = engine::Sequence::Create();
  seq->Append(rise);
  // The kunai hit starts at the peak, and this interval holds the figure in the air before the
  // fall.
  if (IsKunaiWeapon()) seq->AppendInterval(kKunaiHangTime);
  seq->Append(fall);
  seq->SetUpdate(engine::UpdateType::Unscaled);
  _jumpingAnimation = seq;
}

float Character::GetJumpingOffsetY() const {
  if (IsKunaiWeapon()) return 0.4f;
  // Even with an offset of 0 the sequence runs in full, so the peak and completion callbacks still
  // come at their usual times.
  return CanJump() ? 0.2f : 0.0f;
}

void Character::JumpingMoveXY() {
  if (IsKunaiWeapon()) return;
  const engine::Vec2 here = GetPositionXY();
  const engine::Vec2 left = _attackingTargetPos - here;
  const float remaining = std::sqrt(left.x * left.x + left.y * left.y);
  // Never past the landing point, whatever the frame times add up to.
  const float step = std::min(_jumpingMovingSpeed * engine::Time::unscaledDeltaTime(), remaining);
  const engine::Vec2 p = here + _movementDirection * step;
  SetPosition(p.x, p.y);
}

void Character::OnJumpingPeakReached() {
  if (Character* target = CurrentAttackTarget.get()) target->OnIncomingAttack(this);
  if (!IsKunaiWeapon()) return;
  // A kunai warns the whole queue, not just the current target. The comparison keeps that target
  // from being told twice if it is queued again.
  for (const engine::Ref<Character>& pending : PendingTargets)
    if (Character* other = pending.get(); other && other != CurrentAttackTarget.get())
      other->OnIncomingAttack(this);
  // The kunai opens its end phase here, in the air, and OnJumpingCompleted leaves it out, so each
  // jump has just one.
  AttackEndPhase();
}

void Character::OnJumpLandingStarted() {
  if (IsKunaiWeapon()) Play(AnimationState::Landing);
}

void Character::OnJumpingCompleted() {
  // Dropped rather than killed, because this runs inside a callback of that very sequence. From
  // here on IsAttackAnimating no longer counts the jump.
  _jumpingAnimation.reset();
  if (!IsKunaiWeapon()) AttackEndPhase();
}

void Character::SetAttackingPhase(CharacterAttackingPhase* phase) {
  // Setting the current phase once more must not destroy it, hence the comparison.
  if (CharacterAttackingPhase* old = _attackingPhase.get(); old && old != phase)
    engine::Object::Destroy(old);
  _attackingPhase = phase;
}

void Character::AttackEndPhase() {
  if (CharacterAttackingPhase* phase = _attackingPhase.get())
    phase->StartAttackEndPhase();
  else
    AttackEndPhaseOldCode();
}

void Character::AttackEndPhaseOldCode() {
  engine::Log::Warning(
      "AttackEndPhaseOldCode(). Something went wrong since we should eventually delete this...");
  Character* target = CurrentAttackTarget.get();
  if (!target) return;
  const int damage = GetDamage();
  Play(GetAttackAnimation());
  engine::Ref<Character> self(this);
  // A ranged hit runs after a delay, so the closure looks up the figure and its target again
  // instead of keeping bare pointers. The damage was fixed before the delay.
  auto hit = [self, damage] {
    Character* me = self.get();
    if (!me) return;
    Character* t = me->CurrentAttackTarget.get();
    if (!t) {
      engine::Log::Warning("CurrentAttackTarget is null in AttackEndPhaseOldCode()");
      return;
    }
    // Fire breath and spider deal no damage at this point; the amount for fire breath is handed to
    // Firebreath in MaybeThrowProjectiles.
    if (!me->IsFireballAttack() && me->Id() != "spider")
      t->TakeDamage(me, me->GetCurrentWeapon(), damage, me->GetLastJumpPosition().xy());
    // DamageToWeapon is charged only while the combo bonus is at most 1; from 2 on OnAttack
    // receives 0.
    me->OnAttack(me->GetComboDamageBonus() <= 1 ? t->DamageToWeapon() : 0);
    me->PlayAttackLandingAnimation([self] {
      if (Character* c = self.get()) c->OnAttackFinished();
    });
    if (me->IsFireballAttack() && !me->WasGoingBackward())
      me->SetMovingForward();
    else
      me->SetMovingBackward();
    me->ResetAttackAttemptCount();
  };
  if (IsRangedWeapon())
    MonoExtensions::Execute(*this, AfterAttackMovingDuration, hit);
  else
    hit();
  MaybeThrowProjectiles(damage, target, target->GetPosition(), ProjectileVisibilityDurationDefault);
}

AnimationState Character::GetAttackAnimation() const {
  if (IsFireballAttack()) return AnimationState::AttackFire;
  if (!HasWeapon() || IsMeleeWeapon()) return AnimationState::AttackMelee;
  if (IsRangedWeapon()) return AnimationState::AttackRanged;
  engine::Log::Warning("Attack animation is missing for this kind of weapons");
  return AnimationState::Idle;
}

void Character::MaybeThrowProjectiles(int damage, Character* targetCharacter,
                                      engine::Vec3 targetPos, float groundDuration) {
  WeaponData* weapon = GetCurrentWeapon();
  WeaponPrefab* prefab =
      weapon ? WeaponPrefab::Load(WeaponPrefab::PathFor(GetWeaponSpriteName())) : nullptr;
  engine::Object* projectile = prefab && !prefab->Projectile.empty()
                                   ? engine::Resources::Instantiate(prefab->Projectile)
                                   : nullptr;
  // Reached without a weapon, without a prefab or with a prefab that names no projectile. The
  // attack then throws nothing, except that fire breath is created as a child of the pivot and so
  // moves with the figure.
  if (!projectile) {
    if (IsFireballAttack()) {
      Firebreath* breath = Firebreath::Create(*this, damage, targetCharacter);
      breath->gameObject().SetParent(&MovingPivotObject());
      if (_characterEvents) _characterEvents->OnFirebreath();
    }
    return;
  }
  projectile->SetPosition(GetPosition());
  // Hidden until the delay is over, since it already lies at the figure's position.
  projectile->SetActive(false);
  engine::Ref<Character> self(this);
  engine::Ref<engine::Object> thrown(projectile);
  MonoExtensions::Execute(kProjectileDelay, [self, thrown, targetPos, groundDuration] {
    Character* me = self.get();
    engine::Object* p = thrown.get();
    if (!me || !p) return;
    p->SetActive(true);
    const engine::Vec3 start = me->GetPosition();
    // Read at launch, so listeners hear of the weapon that was current then, even if the figure
    // changes weapons during the flight.
    WeaponData* w = me->GetCurrentWeapon();
    engine::Tweens::Move(*p, targetPos, kProjectileFlight)
        ->OnComplete([self, thrown, start, targetPos, w, groundDuration] {
          if (Character* c = self.get(); c && c->Events())
            c->Events()->OnProjectileLanded(start, targetPos, w, groundDuration);
          // Outside the test above, so the projectile is removed even if the figure that threw it
          // is gone.
          if (engine::Object* o = thrown.get()) engine::Object::Destroy(o, kProjectileLinger);
        });
  });
}

void Character::PlayAttackLandingAnimation(std::function<void()> onLandingCompleted) {
  engine::Object& pivot = MovingPivotObject();
  const engine::Vec3 s = pivot.localScale();
  // Squashed at once and then eased back: a scale of 1 by 1 becomes 1.15 by 0.85. The size in s
  // was read before this line, so the tween ends at the original size and not the squashed one.
  pivot.SetLocalScale({kLandingSquashX * s.x, kLandingSquashY * s.y, s.z});
  KillTween(_landingScaleTweener);
  _landingScaleTweener = engine::Tweens::Scale(
      pivot, s, IsFireballAttack() ? kFireBreathLandingDuration : kLandingDuration);
  _landingScaleTweener->SetUpdate(engine::UpdateType::Unscaled)
      .OnComplete([done = std::move(onLandingCompleted)] {
        if (done) done();
      });
}

void Character::OnAttackFinished() {
  _landingScaleTweener.reset();
  CurrentAttackTarget.reset();
}

bool Character::IsAttackAnimating() const {
  return IsActive(_jumpingAnimation) || IsActive(_landingScaleTweener);
}

void Character::HandleAttackState() {
  if (!PendingTargets.empty()) {
    AttackBeginPhase(PendingTargets.front().get());
    return;
  }
  // SetTargetPos also resets the stored distance, so the HasReachTarget call below judges only how
  // near the starting point is and cannot report an overshoot.
  SetTargetPos(_startingPos);
  if (HasReachTarget()) ResetMovingTarget();
  if (HasTargetPos()) {
    if (FSM) FSM->GoToState(*this, StateMoving::Instance());
    return;
  }
  // An idle figure does not enter the idle state again and keeps the way it faces.
  if (IsIdle) return;
  if (FSM) FSM->GoToState(*this, StateIdle::Instance());
  // After the attack the figure turns towards the cell behind its own; if there is none, it keeps
  // its facing.
  if (CurrentCell)
    if (Cell* back = GetBackCell(CurrentCell)) LookAt(back->ToMapPos());
}
