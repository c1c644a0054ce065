/*
 * Puts the leech's picture over the hero, bites once and returns it to its cell.
 * MoveTowardOpponent starts Approach, which leads into StartAttackEndPhase; that sets a timer for
 * MoveBackToPosition, and the Return routine reports the end of the attack. _originLocalScale and
 * _damageDealt carry the size and the bite's result from the first steps to the last, so Return
 * needs Approach to have run before it.
 */
#include "battle/CharacterLeechAttackingPhase.h"

#include "battle/Cell.h"
#include "battle/CharacterEvents.h"
#include "battle/CharacterVisual.h"
#include "battle/Monster.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kApproachWait = 0.25f;
constexpr float kLongStay = 1.0f;
constexpr float kShortStay = 0.25f;
constexpr float kRestAfterReturn = 1.0f;

// Three squash steps from the scale s, then s exactly.
engine::SequencePtr Squash(engine::Object& picture, engine::Vec2 a, engine::Vec2 b, float ta,
                           float tb, float tc) {
  // The factors a and b apply to x and y of the current scale: from (2, 2, 1), the factors {0.7,
  // 1.1} give (1.4, 2.2, 1).
  const engine::Vec3 s = picture.localScale();
  auto seq = engine::Sequence::Create();
  seq->Append(engine::Tweens::Scale(picture, engine::Vec3{a.x * s.x, a.y * s.y, s.z}, ta))
      .Append(engine::Tweens::Scale(picture, engine::Vec3{b.x * s.x, b.y * s.y, s.z}, tb))
      .Append(engine::Tweens::Scale(picture, s, tc));
  // A Ref, because the picture may be destroyed before the sequence completes.
  engine::Ref<engine::Object> ref(&picture);
  seq->OnComplete([ref, s] {
    if (engine::Object* p = ref.get()) p->SetLocalScale(s);
  });
  return seq;
}
}  // namespace

CharacterLeechAttackingPhase& CharacterLeechAttackingPhase::Init(Monster& leech) {
  CharacterAttackingPhase::Init(leech);
  _leech = &leech;
  return *this;
}

void CharacterLeechAttackingPhase::MoveTowardOpponent() { StartCoroutine(Approach()); }

engine::Routine CharacterLeechAttackingPhase::Approach() {
  Monster* leech = _leech.get();
  if (!leech) co_return;
  _originLocalScale = leech->Visual()->MovingPivot->localScale();
  // Cleared for each attack, so a bite without a target counts as no damage and not as the
  // previous result.
  _damageDealt = 0;
  co_await engine::WaitForSeconds(kApproachWait);
  if (!(leech = _leech.get())) co_return;
  leech->Visual()->HideUI();
  leech->Visual()->HideShadow();
  // On the hero, drawn in front of it.
  leech->Visual()->MovingPivot->SetPosition({0, -0.1f, -2});
  StartAttackEndPhase();
}

void CharacterLeechAttackingPhase::StartAttackEndPhase() {
  Monster* leech = _leech.get();
  if (!leech) return;
  if (leech->Events()) leech->Events()->SippedEvent.Raise();
  const int damage = leech->GetDamage();
  leech->Play(leech->GetAttackAnimation());
  if (Character* target = leech->CurrentAttackTarget.get())
    _damageDealt = target->TakeDamage(leech, nullptr, damage, leech->GetLastJumpPosition().xy());
  // The squash lasts 0.12 + 0.12 + 0.1 = 0.34 s, well within the 1 s stay that goes with a
  // damaging bite. With zero damage there is no squash and the leech leaves after 0.25 s.
  if (_damageDealt != 0)
    Squash(*leech->Visual()->MovingPivot, {0.7f, 1.1f}, {1.3f, 1.0f}, 0.12f, 0.12f, 0.1f);
  leech->SetMovingBackward();
  leech->ResetAttackAttemptCount();
  Invoke("MoveBackToPosition", _damageDealt != 0 ? kLongStay : kShortStay,
         [this] { MoveBackToPosition(); });
}

void CharacterLeechAttackingPhase::MoveBackToPosition() { StartCoroutine(Return()); }

engine::Routine CharacterLeechAttackingPhase::Return() {
  Monster* leech = _leech.get();
  if (!leech) co_return;
  leech->Play(leech->GetIdleAnimId());
  if (leech->CurrentCell) {
    const engine::Vec3 p = leech->CurrentCell->ToMapPos();
    leech->SetPosition(p.x, p.y);
  }
  engine::Object& picture = *leech->Visual()->MovingPivot;
  // The size must be restored before Squash, which takes the current scale as its base and returns
  // to it.
  picture.SetLocalScale(_originLocalScale);
  Squash(picture, {1.2f, 0.7f}, {0.8f, 1.2f}, 0.15f, 0.15f, 0.15f);
  if (_damageDealt > 0) leech->Heal(_damageDealt);
  // The 1 s rest outlasts the 0.45 s squash, so the UI and shadow come back to a picture at its
  // normal size.
  co_await engine::WaitForSeconds(kRestAfterReturn);
  if (!(leech = _leech.get())) co_return;
  leech->Visual()->ShowUI();
  leech->Visual()->ShowShadow();
  leech->OnAttackFinished();
}
