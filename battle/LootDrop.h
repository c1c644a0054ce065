#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class GameEvents;

// One thing dropped on the board: it lands, lies (highlighted while the hero's weapon shape
// overlaps it), and when collected flies to its target in 0.4 s and runs its callback. A life
// potion lies three rounds, blinks in its last and vanishes at the start of the fourth.
class LootDrop final : public engine::Component {
 public:
  static constexpr int LifeRounds = 3;
  static constexpr int EndlessRounds = std::numeric_limits<int32_t>::max();
  static constexpr float CollectDuration = 0.4f;
  static constexpr int CollectSortingOrder = 105;
  static constexpr float DestroyDelay = 1.0f;
  static constexpr float BlinkHalf = 0.5f;
  static constexpr float ShrinkDuration = 0.3f;
  static constexpr const char* HeroWeaponTag = "HeroWeapon";

  // Keeps the values, finds its "Target" and "ShadowSelect" children and hears the round starts.
  LootDrop& Init(std::function<void()> onCollect, engine::Vec3 collectingTarget, int roundDuration,
                 GameEvents* gameEvents, std::string lootId, bool isCard);

  // Ready and not yet collecting: hides the marks, raises AnimationStartedEvent, draws above the
  // board, completes its own movement and flies to the target; OnLootCollected on arrival.
  void Collect();
  void ForceCollect();
  // The callback, LootPickupEvent, switched off, Destroy 1 s later.
  void OnLootCollected();
  // Stops hearing the rounds and destroys the drop's pivot (its parent, with the shadow).
  void Destroy();
  void OnLootDropped() { _isReadyForCollecting = true; }
  // The battle's hub is going away: stop hearing it.
  void ForgetEvents();

  const std::string& LootId() const { return _lootId; }
  bool IsCard = false;
  bool IsReadyForCollecting() const { return _isReadyForCollecting; }
  bool IsAnimating() const { return _isAnimating; }
  int RoundDuration() const { return _roundDuration; }
  bool IsBlinking() const { return static_cast<bool>(_colorTween); }
  bool IsTargetShown() const;

  engine::Event<LootDrop*> AnimationStartedEvent;
  engine::Event<LootDrop*> ExpiredEvent;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnDestroy() override;

 private:
  void OnRoundStarted(int roundCount);
  void ShowMarks(bool shown);
  void StopHearingRounds();

  std::string _lootId;
  std::function<void()> _onCollect;
  engine::Vec3 _collectingTarget;
  int _roundDuration = EndlessRounds;
  GameEvents* _gameEvents = nullptr;
  engine::Ref<engine::Object> _target;
  engine::Ref<engine::SpriteRenderer> _shadowSelect;
  bool _isReadyForCollecting = false;
  bool _isAnimating = false;
  bool _hearsRounds = false;
  engine::TweenPtr _colorTween;
  engine::TweenPtr _scaleTween;
};
