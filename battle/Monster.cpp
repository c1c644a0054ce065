/*
 * Builds a monster's figure from its config row, pays out its coins as it is hit, and plays its
 * teleports, dives and death push. Create makes the visual first, puts the component on the
 * visual's object, then runs Init and PlaceSkinExtras in that order. Teleports change the board
 * cell at once and let the picture catch up through a tween sequence, whose steps look the monster
 * up again before moving or showing it. Dives are routines around a walk; they share the
 * underwater flag with the idle animation, and the sunken look stays on until the frog surfaces.
 */
#include "battle/Monster.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleScreens.h"
#include "battle/Cell.h"
#include "battle/CharacterEvents.h"
#include "battle/CharacterSkin.h"
#include "battle/CharacterVisual.h"
#include "battle/GridCircle.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/tables/MovePattern.h"
#include "foundation/utils/MonoExtensions.h"
#include "foundation/utils/Utils.h"
#include "progression/RewardLoot.h"
#include "progression/WeaponData.h"

namespace {
// Halves to the even neighbour, on the single-precision product.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }
constexpr float kDeathPushDistance = 12.0f;
constexpr float kDeathPushDuration = 0.5f;
constexpr float kTeleportPause = 0.1f;
constexpr float kDodgeNoticeDelay = 0.1f;
constexpr float kEffectHeight = 0.75f;
}  // namespace

Monster* Monster::Create(const MonsterConfig& monsterConfig,
                         const std::vector<const Reward*>& rewards,
                         CharacterEvents& characterEvents, float statBoost,
                         int damageToHeroWeapon) {
  // Without a visual there is no object to carry the component, so the caller gets null and
  // nothing is left to undo.
  CharacterVisual* visual = CharacterVisual::Create(monsterConfig.Id, monsterConfig.Element);
  if (!visual) return nullptr;
  auto* monster = visual->gameObject().AddComponent<Monster>();
  monster->Init(monsterConfig, false, false, rewards, *visual, characterEvents, statBoost,
                damageToHeroWeapon);
  // Must follow Init: the skin path needs _config.Id, and the bar's first text needs the life
  // duration.
  monster->PlaceSkinExtras();
  return monster;
}

void Monster::PlaceSkinExtras() {
  CharacterVisual* visual = Visual();
  const CharacterSkin* skin = CharacterSkin::Load(CharacterVisual::GetSkinPath(_config.Id));
  if (!visual || !visual->MovingPivot || !skin) return;
  engine::Object& picture = *visual->MovingPivot;
  if (CharacterEvents* events = Events()) {
    engine::Object* bar = BattleScreens::Current().CreateStatusBar(*this, *events, picture,
                                                                   {0, skin->StatusBarPosY, 0});
    if (bar) {
      // Readable on a mirrored figure too.
      engine::Vec3 scale = bar->localScale();
      // The bar takes the picture's sign: with the picture at x -1, a bar at 1 becomes -1 and the
      // two minus signs cancel.
      scale.x = std::copysign(std::fabs(scale.x), picture.localScale().x);
      bar->SetLocalScale(scale);
      if (_config.Id == "chestLocked") bar->SetActive(false);
    }
    SetStatusBar(bar);
  }
  // Only the height changes; x and z stay as the template has them, and a picture without such a
  // child is passed over.
  const auto placeAt = [&picture](const char* name, float y) {
    if (engine::Object* o = Utils::Component::GetChild(&picture, name)) {
      const engine::Vec3 p = o->localPosition();
      o->SetLocalPosition({p.x, y, p.z});
    }
  };
  for (const char* sign : {"target_triangle", "target_weak", "target_critical"})
    placeAt(sign, skin->TargetArrowPosY);
  placeAt("ExclamationAnim", skin->ExclamationPosY);
}

// Writes the count straight away, so a new bar need not wait for the next round to show it. A null
// bar is accepted and simply leaves nothing to update.
void Monster::SetStatusBar(engine::Object* bar) {
  _statusBar = engine::Ref<engine::Object>(bar);
  UpdateRemainingTurnText();
}

void Monster::UpdateRemainingTurnText() {
  if (engine::Object* bar = _statusBar.get())
    BattleScreens::Current().SetRemainingTurnText(*bar, RemainingTurns());
}

Monster& Monster::Init(const MonsterConfig& config, bool isBoss, bool isMidBoss,
                       const std::vector<const Reward*>& rewardsOnHit,
                       CharacterVisual& characterVisual, CharacterEvents& characterEvents,
                       float statBoost, int damageToHeroWeapon) {
  // HPMax multiplies these two values, so both have to be in place before the hit points are
  // filled in below.
  _config = config;
  _statBoost = statBoost;
  Character::Init(characterVisual, characterEvents);
  // Only the hero's area hits; a monster's own is never shown.
  if (engine::Object* shape = gameObject().FindChild("WeaponShape")) shape->SetActive(false);
  _hp = HPMax();
  _hpMax = HPMax();
  IsBoss = isBoss;
  IsMidBoss = isMidBoss;
  _damageToHeroWeapon = damageToHeroWeapon;
  _lifeDurationRoundCount = config.LifeDurationRoundCount;
  SetMovePattern(MovePattern::FromString(config.MovePatternForward, config.MovePatternBackward));
  // Only the first coin reward counts; other kinds, and coin rewards after it, are passed over.
  // The amount is copied, so no pointer from the list is kept.
  for (const Reward* reward : rewardsOnHit) {
    const auto* loot = dynamic_cast<const RewardLoot*>(reward);
    if (!loot || loot->LootId() != "lootCoin") continue;
    _coinsRewardOnHit = loot->LootAmount();
    _coinsRewardOnHitRemaining = _coinsRewardOnHit;
    break;
  }
  return *this;
}

// Worked out anew on each call: 12 HP at a boost of 1.2 gives 14.4, so 14.
int Monster::HPMax() const { return RoundEven(_statBoost * static_cast<float>(_config.HP)); }

// A minimum of 0 makes the monster harmless even if its maximum is higher.
bool Monster::CanAttack() const {
  return _config.DamageMin > 0 && _config.WeaponType != WeaponType::None;
}

bool Monster::IsStatic() const { return _config.MonsterType == MonsterType::monsterStatic; }

// Fireballs count as ranged too, so such a monster answers true both here and in IsFireballAttack.
bool Monster::IsRangedAttack() const {
  return _config.WeaponType == WeaponType::Ranged || _config.WeaponType == WeaponType::Fireball;
}

bool Monster::IsMeleeAttack() const { return _config.WeaponType == WeaponType::Melee; }

bool Monster::IsFireballAttack() const { return _config.WeaponType == WeaponType::Fireball; }

int Monster::ComputeDamage() {
  // Both ends included.
  const int d = engine::Random::Range(_config.DamageMin, _config.DamageMax + 1);
  return RoundEven(_statBoost * static_cast<float>(d));
}

int Monster::ExpenseCoinsOnHit(int damage) {
  if (_coinsRewardOnHitRemaining <= 0) return 0;
  // The killing hit pays whatever is left, including the fractions rounded away earlier. The
  // monster must therefore already count as dead when this is called; a further call pays 0.
  if (IsDead()) {
    const int all = _coinsRewardOnHitRemaining;
    _coinsRewardOnHitRemaining = 0;
    return all;
  }
  // A maximum of 0 counts as 1: no division by zero.
  const float share =
      std::clamp(static_cast<float>(damage) / static_cast<float>(std::max(1, HPMax())), 0.0f, 1.0f);
  // With 10 coins and 20 HP, a hit of 7 is a share of 0.35, so 3.5 coins, rounded down to 3, and 7
  // remain. The cap keeps the sum of all payments within the reward.
  const int c =
      std::min(static_cast<int>(std::floor(share * static_cast<float>(_coinsRewardOnHit))),
               _coinsRewardOnHitRemaining);
  _coinsRewardOnHitRemaining -= c;
  return c;
}

void Monster::OnIncomingAttack(Character* attacker) {
  if (!IsGhost() || !attacker || attacker->IsCounterAttacking() || !CurrentCell) return;
  // Half a ring further on, same layer; the remainder wraps past the last column. On a ring of 12,
  // column 8 leads to column 2.
  Cell* target =
      CurrentCell->GetCell(CurrentCell->Layer, (CurrentCell->Column + GridCircle::ColumnCount / 2) %
                                                   GridCircle::ColumnCount);
  if (engine::Random::Value() < 0.5f) return;
  engine::Ref<Character> attackerRef(attacker);
  if (!TeleportTo(target, [this, attackerRef] {
        if (Character* a = attackerRef.get()) LookAt(a->GetPosition());
      }))
    return;
  // Taken before the fade-out has ended, so it marks the place being left; if there is no
  // fade-out, the figure has already moved and it marks the new one.
  const engine::Vec3 point = GetPosition() + engine::Vec3{0, kEffectHeight * 0.5f, 0};
  engine::Ref<Monster> self(this);
  MonoExtensions::Execute(*this, kDodgeNoticeDelay, [self, attackerRef, point] {
    Monster* m = self.get();
    if (m && m->Events()) m->Events()->OnDodged(attackerRef.get(), m, point);
  });
  WeaponData* weapon = attacker->GetCurrentWeapon();
  // Reached only after a successful escape: a weapon that can counter ghosts gets this monster as
  // its owner's next pending target.
  if (weapon && weapon->Config.CanCounterGhost) attacker->SetNextPendingTarget(this);
}

// A missing or occupied goal returns false before anything changes, and onComplete is then not
// called.
bool Monster::TeleportTo(Cell* targetCell, std::function<void()> onComplete) {
  if (!targetCell || targetCell->IsOccupied()) return false;
  _hasTeleported = true;
  // An earlier teleport is brought to its end first, so its late steps cannot move the figure back
  // after this one.
  DestroyTeleportSequence();
  _teleportSequence = engine::Sequence::Create();
  engine::Ref<Monster> self(this);
  SetCurrentCell(targetCell);
  // The place, not the cell: a sequence completed while the board goes away touches no cell.
  const engine::Vec3 to = targetCell->ToMapPos();
  if (engine::TweenPtr fadeOut = Visual()->FadeOut()) {
    fadeOut->OnComplete([self, to] {
      if (Monster* m = self.get()) m->SetPosition(to.x, to.y);
    });
    _teleportSequence->Append(fadeOut);
  } else {
    SetPosition(to.x, to.y);
  }
  _teleportSequence->AppendInterval(kTeleportPause);
  _teleportSequence->AppendCallback([self] {
    if (Monster* m = self.get()) m->Visual()->FadeIn();
  });
  // The member is emptied before onComplete runs, so a callback that starts another teleport finds
  // none in progress.
  _teleportSequence->OnComplete([self, onComplete = std::move(onComplete)] {
    if (Monster* m = self.get()) m->_teleportSequence.reset();
    if (onComplete) onComplete();
  });
  if (Events()) Events()->OnTargetReached();
  return true;
}

void Monster::DestroyTeleportSequence() {
  if (!_teleportSequence) return;
  // Moved to a local first: callbacks run by Complete find the member already empty, and the
  // sequence stays alive until the call returns.
  engine::SequencePtr running = std::move(_teleportSequence);
  running->Complete();
}

void Monster::OnDead() {
  Visual()->StopFlash();
  if (IsBoss) return;
  const engine::Vec2 from = LastAttackByPos();
  const engine::Vec2 at = GetPositionXY();
  engine::Vec2 away{at.x - from.x, at.y - from.y};
  const float length = std::sqrt(away.x * away.x + away.y * away.y);
  // Hit from (0,0) while at (3,4), the length is 5 and the direction (0.6,0.8), a push of
  // (7.2,9.6). When both points coincide the direction is zero, which avoids dividing by zero and
  // leaves the figure where it is.
  away = length <= 1e-5f ? engine::Vec2{} : engine::Vec2{away.x / length, away.y / length};
  const engine::Vec3 p = GetPosition();
  PushBack({p.x + kDeathPushDistance * away.x, p.y + kDeathPushDistance * away.y, p.z}, nullptr,
           nullptr, kDeathPushDuration);
}

void Monster::OnDestroy() {
  // Before the base class's teardown, since the sequence's steps still use the visual and the
  // position.
  DestroyTeleportSequence();
  Character::OnDestroy();
}

AnimationState Monster::GetIdleAnimId() const {
  return _isUnderwater ? AnimationState::IdleUnderwater : Character::GetIdleAnimId();
}

engine::Routine Monster::OnPreMoveCR() {
  co_await engine::NextFrame();
  if (IsFrog()) {
    if (_isUnderwater)
      co_await DiveOutCR();
    else
      co_await DiveInCR();
  }
  MarkPreMoveOver();
}

engine::Routine Monster::OnPostMoveCR() {
  co_await engine::NextFrame();
  // Layer 0 is where melee monsters attack from, so the frog must be up by then; its next walk
  // begins with a dive again.
  if (IsFrog() && _isUnderwater && CurrentCell && CurrentCell->Layer == 0) co_await DiveOutCR();
  MarkPostMoveOver();
}

namespace {
constexpr const char* kRipple = "GameFX/FXWaterRipple";
constexpr float kRippleDepth = 0.15f;

void Ripple(const engine::Object& picture) {
  if (!engine::Resources::HasTemplate(kRipple)) return;
  if (engine::Object* fx = engine::Resources::Instantiate(kRipple)) {
    const engine::Vec3 p = picture.position();
    fx->SetPosition({p.x, p.y, p.z + kRippleDepth});
  }
}
}  // namespace

engine::Routine Monster::DiveInCR() {
  // Flag and collider change before the shrinking starts, so the frog counts as underwater for the
  // whole animation.
  _isUnderwater = true;
  CharacterVisual& visual = *Visual();
  if (visual.Collider()) visual.Collider()->SetEnabled(false);
  visual.HideUI();
  engine::Object& picture = *visual.MovingPivot;
  const engine::Vec3 s = picture.localScale();
  auto seq = engine::Sequence::Create();
  // A stretch, then the same shape at a twentieth of its size (0.7 to 0.035, 1.2 to 0.06), then
  // nothing. Multiplying by the current scale keeps a mirrored figure mirrored.
  seq->Append(engine::Tweens::Scale(picture, engine::Vec3{0.7f * s.x, 1.2f * s.y, s.z}, 0.08f))
      .Append(engine::Tweens::Scale(picture, engine::Vec3{0.035f * s.x, 0.06f * s.y, s.z}, 0.2f))
      .Append(engine::Tweens::Scale(picture, engine::Vec3{0, 0, 0}, 0.05f));
  Ripple(picture);
  co_await seq->WaitForCompletion();
  if (Events()) Events()->DivedInEvent.Raise(this);
  visual.HideShadow();
  // Made on the first dive and reused afterwards; if none could be made, the next dive tries
  // again.
  if (!_underwaterShadowGO) {
    BattleScreens& screens = BattleScreens::Current();
    if (engine::Object* shadow = screens.CreateUnderwaterShadow(picture, {0, 0, 0})) {
      screens.Follow(*shadow, picture);
      _underwaterShadowGO = shadow;
    }
  }
  if (engine::Object* shadow = _underwaterShadowGO.get()) {
    shadow->SetLocalScale({1, 1, 1});
    shadow->SetActive(true);
  }
  // The skin changes while the picture is at scale zero, so the swap is not seen; the saved scale
  // brings it back at the end.
  visual.ApplySkin(CharacterVisual::GetSkinPath("Underwater"), false);
  Play(GetIdleAnimId());
  picture.SetLocalScale(s);
}

engine::Routine Monster::DiveOutCR() {
  co_await engine::WaitForSeconds(0.05f);
  _isUnderwater = false;
  CharacterVisual& visual = *Visual();
  if (visual.Collider()) visual.Collider()->SetEnabled(true);
  engine::Object& picture = *visual.MovingPivot;
  const engine::Vec3 s = picture.localScale();
  // The size is saved above and then zeroed, so the default skin returns unseen before the dive's
  // steps play in reverse.
  picture.SetLocalScale({0, 0, 0});
  visual.ApplyDefaultSkin();
  Play(AnimationState::Run);
  if (Events()) Events()->DivedOutEvent.Raise(this);
  Ripple(picture);
  auto seq = engine::Sequence::Create();
  seq->Append(engine::Tweens::Scale(picture, engine::Vec3{0.035f * s.x, 0.06f * s.y, s.z}, 0.05f))
      .Append(engine::Tweens::Scale(picture, engine::Vec3{0.7f * s.x, 1.2f * s.y, s.z}, 0.2f))
      .Append(engine::Tweens::Scale(picture, s, 0.08f));
  co_await seq->WaitForCompletion();
  if (engine::Object* shadow = _underwaterShadowGO.get()) shadow->SetActive(false);
  // Sets the figure on its cell's exact place, if it still has a cell.
  if (CurrentCell) {
    const engine::Vec3 p = CurrentCell->ToMapPos();
    SetPosition(p.x, p.y);
  }
  picture.SetLocalScale(s);
  visual.ShowShadow();
  visual.ShowUI();
}
