/*
 * Takes a drop from its landing to its removal. OnLootDropped makes it collectable, Collect flies
 * it to its target, and OnLootCollected pays out and schedules Destroy. Alongside, the round
 * starts count _roundDuration down until a short-lived drop expires. Callbacks of tweens and
 * delays hold an engine::Ref and test it, since the drop may be gone when they run.
 */
#include "battle/LootDrop.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "foundation/utils/MonoExtensions.h"
#include "progression/GameEvents.h"

LootDrop& LootDrop::Init(std::function<void()> onCollect, engine::Vec3 collectingTarget,
                         int roundDuration, GameEvents* gameEvents, std::string lootId,
                         bool isCard) {
  _onCollect = std::move(onCollect);
  _collectingTarget = collectingTarget;
  _roundDuration = roundDuration;
  _gameEvents = gameEvents;
  _lootId = std::move(lootId);
  IsCard = isCard;
  _target = gameObject().FindChild("Target");
  if (engine::Object* shadow = gameObject().FindChild("ShadowSelect"))
    _shadowSelect = shadow->GetComponent<engine::SpriteRenderer>();
  ShowMarks(false);
  // The flag keeps a second Init from subscribing twice, which would count each round double.
  if (_gameEvents && !_hearsRounds) {
    _gameEvents->RoundStartedEvent.Add(this, &LootDrop::OnRoundStarted);
    _hearsRounds = true;
  }
  return *this;
}

void LootDrop::ShowMarks(bool shown) {
  if (engine::Object* target = _target.get()) target->SetActive(shown);
  if (engine::SpriteRenderer* highlight = _shadowSelect.get()) highlight->SetEnabled(shown);
}

bool LootDrop::IsTargetShown() const {
  engine::Object* target = _target.get();
  return target && target->activeSelf();
}

void LootDrop::Collect() {
  // _isAnimating is never cleared, so a drop flies and pays out at most once.
  if (!_isReadyForCollecting || _isAnimating) return;
  ShowMarks(false);
  AnimationStartedEvent.Raise(this);
  if (auto* image = gameObject().GetComponent<engine::SpriteRenderer>())
    image->SetSortingOrder(CollectSortingOrder);
  _isAnimating = true;
  // Comes before the flight is created, as it would otherwise finish that tween too and skip the
  // flight.
  engine::Tweens::Complete(&gameObject());
  engine::Ref<LootDrop> self(this);
  engine::Tweens::Move(gameObject(), _collectingTarget, CollectDuration)->OnComplete([self] {
    if (LootDrop* drop = self.get()) drop->OnLootCollected();
  });
}

// Skips the wait for landing; a drop already in flight still ignores the call.
void LootDrop::ForceCollect() {
  _isReadyForCollecting = true;
  Collect();
}

void LootDrop::OnLootCollected() {
  // Runs before the pick-up notice, so its listeners hear of loot whose callback has already run.
  if (_onCollect) _onCollect();
  if (_gameEvents) _gameEvents->OnLootPickUp(_lootId, IsCard);
  gameObject().SetActive(false);
  // Detached: the object itself is switched off.
  engine::Ref<LootDrop> self(this);
  MonoExtensions::Execute(DestroyDelay, [self] {
    if (LootDrop* drop = self.get()) drop->Destroy();
  });
}

void LootDrop::StopHearingRounds() {
  if (!_hearsRounds || !_gameEvents) return;
  _hearsRounds = false;
  _gameEvents->RoundStartedEvent.Remove(this, &LootDrop::OnRoundStarted);
}

void LootDrop::ForgetEvents() {
  // Unsubscribing needs the pointer, so it comes before the pointer is cleared.
  StopHearingRounds();
  _gameEvents = nullptr;
}

void LootDrop::Destroy() {
  StopHearingRounds();
  engine::Object* pivot = gameObject().parent();
  engine::Object::Destroy(pivot ? pivot : &gameObject());
}

void LootDrop::OnRoundStarted(int /*roundCount*/) {
  // Starting from 3, the round starts leave 2, 1, 0 and -1: the third begins the blinking and the
  // fourth the shrinking. EndlessRounds counts down as well, but from too high to get there in a
  // battle.
  const int before = _roundDuration;
  --_roundDuration;
  if (before == 1 && _roundDuration == 0) {
    if (auto* image = gameObject().GetComponent<engine::SpriteRenderer>()) {
      _colorTween = engine::Tweens::Fade(*image, 0.0f, BlinkHalf);
      _colorTween->SetLoops(-1, engine::LoopType::Yoyo);
    }
  } else if (_roundDuration < 0 && before >= 0) {
    StopHearingRounds();
    engine::Ref<LootDrop> self(this);
    _scaleTween = engine::Tweens::Scale(gameObject(), 0.0f, ShrinkDuration);
    _scaleTween->SetEase(engine::Ease::InBounce).OnComplete([self] {
      if (LootDrop* drop = self.get()) drop->Destroy();
    });
    ExpiredEvent.Raise(this);
  }
}

void LootDrop::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_isAnimating || !other.gameObject().CompareTag(HeroWeaponTag)) return;
  auto* image = other.gameObject().GetComponent<engine::SpriteRenderer>();
  // A weapon shape that is present but not drawn must not light the marks, so its renderer and its
  // whole parent chain have to be on.
  if (image && image->enabled() && other.gameObject().activeInHierarchy()) ShowMarks(true);
}

void LootDrop::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(HeroWeaponTag)) ShowMarks(false);
}

void LootDrop::OnDestroy() {
  StopHearingRounds();
  engine::Tweens::Kill(&gameObject());
  if (engine::Object* pivot = gameObject().parent()) engine::Tweens::Kill(pivot);
  // The fade was started on the sprite renderer, not on the object, so it is stopped through its
  // own handle.
  if (_colorTween) _colorTween->Kill();
}
