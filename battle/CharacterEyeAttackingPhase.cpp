/*
 * Runs a monster's attack that changes the hero's skin and costs it a turn. StartAttackEndPhase
 * chooses the path: without a target that can be petrified it goes straight to Finish, otherwise
 * it starts the Petrify routine, which calls Finish after its last pause. Finish restores the
 * walking direction and reports the end of the attack. The static status bar helpers use no state
 * of the phase.
 */
#include "battle/CharacterEyeAttackingPhase.h"

#include "battle/BattleScreens.h"
#include "battle/Character.h"
#include "battle/CharacterEvents.h"
#include "battle/CharacterVisual.h"
#include "battle/Monster.h"
#include "engine/tween/Tweens.h"

CharacterEyeAttackingPhase& CharacterEyeAttackingPhase::Init(Monster& monster) {
  CharacterAttackingPhase::Init(monster);
  return *this;
}

engine::Ref<engine::Object> CharacterEyeAttackingPhase::DetachStatusBar(Character& eye) {
  engine::Object* bar = BattleScreens::Current().FindStatusBar(eye.gameObject());
  if (!bar) return nullptr;
  bar->SetParent(nullptr, true);
  return engine::Ref<engine::Object>(bar);
}

void CharacterEyeAttackingPhase::ReattachStatusBar(Character& eye,
                                                   const engine::Ref<engine::Object>& bar) {
  engine::Object* object = bar.get();
  // Covers both a figure that had no bar and a bar destroyed since it was detached.
  if (!object) return;
  CharacterVisual* visual = eye.Visual();
  // Without a moving pivot the bar has no place to return to, and it would stay on screen with no
  // parent, so it is destroyed.
  if (visual && visual->MovingPivot)
    object->SetParent(visual->MovingPivot, true);
  else
    engine::Object::Destroy(object);
}

void CharacterEyeAttackingPhase::ReattachStatusBar(const engine::Ref<Character>& eye,
                                                   const engine::Ref<engine::Object>& bar) {
  if (Character* live = eye.get()) {
    ReattachStatusBar(*live, bar);
  } else if (engine::Object* object = bar.get()) {
    // The detached bar has no parent, so it does not go away together with its figure.
    engine::Object::Destroy(object);
  }
}

void CharacterEyeAttackingPhase::Finish() {
  Character* eye = _character.get();
  if (!eye) return;
  if (eye->WasGoingBackward())
    eye->SetMovingBackward();
  else
    eye->SetMovingForward();
  eye->ResetAttackAttemptCount();
  eye->OnAttackFinished();
}

void CharacterEyeAttackingPhase::StartAttackEndPhase() {
  Character* eye = _character.get();
  if (!eye) return;
  Character* target = eye->CurrentAttackTarget.get();
  // Leaves before the attack animation, unlike the check for the hero further down.
  if (!target || target->IsPetrified()) {
    Finish();
    return;
  }
  eye->Play(eye->GetAttackAnimation());
  // Only the hero can be petrified; any other target ends the attack at once rather than
  // leaving the monsters' turn waiting for an end that never comes.
  if (!target->IsHero()) {
    Finish();
    return;
  }
  target->SetPetrifiedTurn(eye, 1);
  StartCoroutine(Petrify(target));
}

engine::Routine CharacterEyeAttackingPhase::Petrify(engine::Ref<Character> hero) {
  co_await engine::NextFrame();
  if (!hero) co_return;
  engine::Object& picture = *hero->Visual()->MovingPivot;
  // Kept before the shrink, which leaves nothing to work the old size out from.
  const engine::Vec3 scale = picture.localScale();
  hero->Visual()->HideShadow();
  co_await engine::Tweens::Scale(picture, 0.0f, ShrinkDuration)->WaitForCompletion();
  if (!hero) co_return;
  // The skin changes while the picture is at scale zero, so the swap itself is not seen.
  hero->Visual()->ApplySkin(CharacterVisual::GetSkinPath(PetrifiedSkin), false);
  hero->Play(hero->GetIdleAnimId());
  engine::TweenPtr grow = engine::Tweens::Scale(picture, scale, ShrinkDuration);
  grow->SetEase(engine::Ease::InQuad);
  co_await grow->WaitForCompletion();
  if (!hero) co_return;
  if (hero->Events()) hero->Events()->OnPetrificationEnded(hero.get());
  picture.SetLocalScale(scale);
  hero->Visual()->ShowShadow();
  co_await engine::Tweens::ShakeRotation(picture, ShakeDuration, 70, 20, 70, true)
      ->WaitForCompletion();
  co_await engine::WaitForSeconds(EndPause);
  Finish();
}
