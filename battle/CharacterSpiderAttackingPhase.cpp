#include "battle/CharacterSpiderAttackingPhase.h"

#include "battle/Cell.h"
#include "battle/CharacterVisual.h"
#include "battle/Monster.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kScaleDuration = 0.25f;
constexpr float kDepth = -20;
constexpr float kHangHeight = 1.2f;
constexpr float kBiteToClimb = 0.4f;
}  // namespace

CharacterSpiderAttackingPhase& CharacterSpiderAttackingPhase::Init(Monster& spider) {
  CharacterAttackingPhase::Init(spider);
  _spider = &spider;
  return *this;
}

float CharacterSpiderAttackingPhase::HalfScreenHeight() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->orthographicSize() : 5.0f;
}

void CharacterSpiderAttackingPhase::MoveTowardOpponent() { StartCoroutine(Drop()); }

engine::Routine CharacterSpiderAttackingPhase::Drop() {
  Monster* spider = _spider.get();
  if (!spider) co_return;
  engine::Object& picture = *spider->Visual()->MovingPivot;
  _originLocalScale = picture.localScale();
  spider->Visual()->HideUI();
  spider->Visual()->HideShadow();
  co_await engine::Tweens::Scale(picture, 0.0f, kScaleDuration)->WaitForCompletion();
  if (!_spider) co_return;
  const float h = HalfScreenHeight();
  picture.SetPosition({0, h + 3, kDepth});
  picture.SetLocalScale(_originLocalScale);
  spider->LookAt(picture.position() + engine::Vec3{-10, 0, 0});
  co_await engine::WaitForSeconds(0.1f);
  if (!_spider) co_return;
  engine::TweenPtr fall = engine::Tweens::Move(picture, {0, 0.75f * h, kDepth}, 0.4f);
  fall->SetEase(engine::Ease::InQuad);
  co_await fall->WaitForCompletion();
  if (!_spider) co_return;
  engine::TweenPtr hang = engine::Tweens::Move(picture, {0, kHangHeight, kDepth}, 0.2f);
  hang->SetEase(engine::Ease::OutBack);
  co_await hang->WaitForCompletion();
  co_await engine::WaitForSeconds(0.1f);
  if (_spider) StartAttackEndPhase();
}

void CharacterSpiderAttackingPhase::StartAttackEndPhase() {
  Monster* spider = _spider.get();
  if (!spider) return;
  const int damage = spider->GetDamage();
  spider->Play(spider->GetAttackAnimation());
  if (Character* target = spider->CurrentAttackTarget.get())
    target->TakeDamage(spider, nullptr, damage, spider->GetLastJumpPosition().xy());
  if (spider->WasGoingBackward())
    spider->SetMovingBackward();
  else
    spider->SetMovingForward();
  spider->ResetAttackAttemptCount();
  Invoke("MoveBackToPosition", kBiteToClimb, [this] { MoveBackToPosition(); });
}

void CharacterSpiderAttackingPhase::MoveBackToPosition() { StartCoroutine(Climb()); }

engine::Routine CharacterSpiderAttackingPhase::Climb() {
  Monster* spider = _spider.get();
  if (!spider) co_return;
  spider->Play(spider->GetIdleAnimId());
  engine::Object& picture = *spider->Visual()->MovingPivot;
  const float y = picture.position().y;
  co_await engine::Tweens::Move(picture, {0, y - 0.25f, kDepth}, 0.15f)->WaitForCompletion();
  if (!_spider) co_return;
  engine::TweenPtr up = engine::Tweens::Move(picture, {0, HalfScreenHeight() + 3, kDepth}, 0.5f);
  up->SetEase(engine::Ease::InQuart);
  co_await up->WaitForCompletion();
  co_await engine::WaitForSeconds(0.1f);
  if (!(spider = _spider.get())) co_return;
  if (spider->CurrentCell) {
    const engine::Vec3 p = spider->CurrentCell->ToMapPos();
    spider->SetPosition(p.x, p.y);
  }
  picture.SetLocalScale({0, 0, 0});
  co_await engine::Tweens::Scale(picture, _originLocalScale, kScaleDuration)->WaitForCompletion();
  if (!(spider = _spider.get())) co_return;
  picture.SetLocalScale(_originLocalScale);
  spider->Visual()->ShowUI();
  spider->Visual()->ShowShadow();
  spider->OnAttackFinished();
}
