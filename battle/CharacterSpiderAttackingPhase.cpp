/*
 * Plays the spider's attack as a descent from above the view, a bite and a climb back. Control
 * passes from MoveTowardOpponent through Drop to StartAttackEndPhase, then by a timer to Climb,
 * which reports the end of the attack last. Drop stores the picture's scale and the trail, and
 * Climb needs both to restore the figure and stop the trail. The spider may be destroyed during a
 * wait, so its Ref is tested again before it is next used.
 */
#include "battle/CharacterSpiderAttackingPhase.h"

#include "battle/Cell.h"
#include "battle/CharacterVisual.h"
#include "battle/Monster.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/utils/TrailRenderers.h"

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

// An orthographic size is half the view's height in world units; 5 stands in when there is no main
// camera.
float CharacterSpiderAttackingPhase::HalfScreenHeight() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->orthographicSize() : 5.0f;
}

TrailRendererLine* CharacterSpiderAttackingPhase::FindOrCreateTrail() {
  Monster* spider = _spider.get();
  if (!spider) return nullptr;
  engine::Object& root = spider->gameObject();
  // A trail already under the spider is reused, so repeated attacks do not pile up trail objects.
  if (auto* trail = root.GetComponentInChildren<TrailRendererLine>(true)) return trail;
  engine::Object* o = engine::Resources::HasTemplate(TrailTemplate)
                          ? engine::Resources::Instantiate(TrailTemplate, &root)
                          : nullptr;
  if (!o) {
    o = engine::Object::Create("TrailRendererLine", &root);
    o->AddComponent<engine::LineRenderer>()->SetWidth(0.03f);
  }
  // The object built by hand above has no TrailRendererLine yet, and a template may lack one, so
  // it is added when absent.
  auto* trail = o->GetComponent<TrailRendererLine>();
  return trail ? trail : o->AddComponent<TrailRendererLine>();
}

void CharacterSpiderAttackingPhase::MoveTowardOpponent() { StartCoroutine(Drop()); }

// Lasts about 1.05 s: 0.25 to shrink, 0.1 of wait, 0.4 to fall, 0.2 to settle and 0.1 before the
// bite.
engine::Routine CharacterSpiderAttackingPhase::Drop() {
  Monster* spider = _spider.get();
  if (!spider) co_return;
  engine::Object& picture = *spider->Visual()->MovingPivot;
  // Must be read before the shrink below takes the scale to zero.
  _originLocalScale = picture.localScale();
  spider->Visual()->HideUI();
  spider->Visual()->HideShadow();
  co_await engine::Tweens::Scale(picture, 0.0f, kScaleDuration)->WaitForCompletion();
  if (!_spider) co_return;
  const float h = HalfScreenHeight();
  // With a half height of 5 the picture starts at y = 8, falls to 3.75 and then settles at 1.2.
  const engine::Vec3 top{0, h + 3, kDepth};
  _trail = engine::Ref<TrailRendererLine>(FindOrCreateTrail());
  if (TrailRendererLine* trail = _trail.get())
    trail->Init(trail->gameObject().InverseTransformPoint(top), &picture);
  // Moved while its scale is still zero, so the jump to the top is not seen; the size comes back
  // on the next line.
  picture.SetPosition(top);
  picture.SetLocalScale(_originLocalScale);
  spider->LookAt(picture.position() + engine::Vec3{-10, 0, 0});
  co_await engine::WaitForSeconds(0.1f);
  if (!_spider) co_return;
  if (TrailRendererLine* trail = _trail.get()) trail->StartFollow();
  engine::TweenPtr fall = engine::Tweens::Move(picture, {0, 0.75f * h, kDepth}, 0.4f);
  fall->SetEase(engine::Ease::InQuad);
  co_await fall->WaitForCompletion();
  if (!_spider) co_return;
  engine::TweenPtr hang = engine::Tweens::Move(picture, {0, kHangHeight, kDepth}, 0.2f);
  // OutBack carries the picture a little past the hanging height and back, like a weight on a
  // thread.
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
  // Keeps the walking direction the spider had before the attack.
  if (spider->WasGoingBackward())
    spider->SetMovingBackward();
  else
    spider->SetMovingForward();
  spider->ResetAttackAttemptCount();
  Invoke("MoveBackToPosition", kBiteToClimb, [this] { MoveBackToPosition(); });
}

void CharacterSpiderAttackingPhase::MoveBackToPosition() { StartCoroutine(Climb()); }

// Takes about 1 s: 0.15 for the dip, 0.5 for the climb, 0.1 of wait and 0.25 to grow back on the
// cell.
engine::Routine CharacterSpiderAttackingPhase::Climb() {
  Monster* spider = _spider.get();
  if (!spider) co_return;
  spider->Play(spider->GetIdleAnimId());
  engine::Object& picture = *spider->Visual()->MovingPivot;
  const float y = picture.position().y;
  // A short dip before the climb: from the hanging height of 1.2 the picture sinks to 0.95.
  co_await engine::Tweens::Move(picture, {0, y - 0.25f, kDepth}, 0.15f)->WaitForCompletion();
  if (!_spider) co_return;
  engine::TweenPtr up = engine::Tweens::Move(picture, {0, HalfScreenHeight() + 3, kDepth}, 0.5f);
  up->SetEase(engine::Ease::InQuart);
  co_await up->WaitForCompletion();
  // Comes before the spider is tested, so a trail that still exists stops following even if the
  // spider is gone.
  if (TrailRendererLine* trail = _trail.get()) trail->StopFollow();
  co_await engine::WaitForSeconds(0.1f);
  if (!(spider = _spider.get())) co_return;
  if (spider->CurrentCell) {
    const engine::Vec3 p = spider->CurrentCell->ToMapPos();
    spider->SetPosition(p.x, p.y);
  }
  // The picture starts from zero at its cell and grows back, mirroring the shrink at the start of
  // Drop.
  picture.SetLocalScale({0, 0, 0});
  co_await engine::Tweens::Scale(picture, _originLocalScale, kScaleDuration)->WaitForCompletion();
  if (!(spider = _spider.get())) co_return;
  // Sets the stored scale exactly once the tween is done, before the UI and shadow return.
  picture.SetLocalScale(_originLocalScale);
  spider->Visual()->ShowUI();
  spider->Visual()->ShowShadow();
  spider->OnAttackFinished();
}
