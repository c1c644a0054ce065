#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;
class Sequence;
class TweenManager;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

// How a tween goes on after its first cycle: from the start again, back and forth, or on
// from where it ended (each cycle adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// Which clock advances a tween: game time (Time::timeScale applies), unscaled time, or only
// TweenManager::ManualUpdate from the tween's owner.
enum class UpdateType { Normal, Unscaled, Manual };

namespace detail {
// A callback that a pass found due; run after every tween of the pass was evaluated.
struct TweenCall {
  enum class Kind : uint8_t { Start, Update, StepComplete, Complete, Kill, Inserted };
  std::shared_ptr<Tween> tween;
  Kind kind = Kind::Update;
  uint32_t index = 0;  // Inserted: the sequence item
  double time = 0;     // on the owning timeline; orders the calls of one sequence step
  void Run() const;
};
using TweenCalls = std::vector<TweenCall>;
}  // namespace detail

// A running animation owned by the TweenManager of the engine; callers hold a TweenPtr,
// which stays valid after the tween ends (it then reports !IsActive()).
//
// Life of a tween: created by a factory (Tweens::..., Sequence::Create) and playing; the first
// manager pass after its creation counts its delay, then it starts (start values are read,
// OnStart), updates every pass (OnUpdate), ends each loop (OnStepComplete) and completes
// (OnComplete), and is then killed (OnKill) and dropped. A tween whose target is destroyed
// is dropped silently, with no callback at all.
//
// Setters return the tween so calls chain: t->SetEase(Ease::Linear).SetLoops(2).OnComplete(f).
// A tween inside a sequence is driven by the sequence: its own Play, Pause, Complete and Kill
// do nothing, its delay and loops count inside the sequence (infinite loops count as one),
// and its OnStart, OnUpdate, OnStepComplete and OnComplete run as the sequence passes them.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // SetEase(ease) takes that ease's default parameters (see Ease.h).
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshootOrAmplitude);     // Back: overshoot; Flash: count
  Tween& SetEase(Ease ease, float amplitude, float period);  // Elastic
  // Seconds before the start; only before the tween starts.
  Tween& SetDelay(float seconds);
  // loops: the number of cycles (0 and 1 both mean one), -1 for endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value counts from the start value (end = start + value).
  Tween& SetRelative(bool relative = true);
  Tween& SetUpdate(UpdateType type);
  // Ties the tween to an object or component: it is dropped silently when that is destroyed,
  // and Tweens::Kill(target) finds it. The shortcuts set this themselves.
  Tween& SetTarget(const Trackable& target);
  // Identity only, for Tweens::Kill(target); liveness is then the caller's business.
  Tween& SetTarget(const void* id);
  Tween& SetTarget(const void* id, std::shared_ptr<Life> life);

  Tween& OnStart(std::function<void()> fn);         // once, when the delay is over
  Tween& OnUpdate(std::function<void()> fn);        // every pass that moves it
  Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop cycle
  Tween& OnComplete(std::function<void()> fn);      // once, at the end of the last cycle
  Tween& OnKill(std::function<void()> fn);          // once, when killed (also after completing)

  void Play();
  void Pause();
  // Jumps to the end: the callbacks not yet run (start, update, step, complete, kill) run now,
  // once. An endless tween ends at the end of its current cycle.
  void Complete();
  // Stops the tween where it is; only OnKill runs. complete = true is Complete().
  void Kill(bool complete = false);

  bool IsActive() const;    // neither killed nor finished; a nested tween follows its sequence
  bool IsComplete() const;  // reached its end (and stays so after being dropped)
  bool IsPlaying() const;   // active and not paused
  bool IsNested() const { return nested_; }

  // Seconds of one cycle, or of all cycles (-1 when endless); without the delay.
  float Duration(bool includeLoops = true) const;
  // Seconds played since the start (after the delay).
  float Elapsed() const { return static_cast<float>(position_); }
  int CompletedLoops() const { return static_cast<int>(completedLoops_); }
  float delay() const { return static_cast<float>(delay_); }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  UpdateType updateType() const { return updateType_; }
  Ease ease() const { return ease_; }
  bool isRelative() const { return relative_; }
  const void* target() const { return targetId_; }
  bool targetAlive() const { return !targetLife_ || targetLife_->alive; }

  // For a routine: co_await tween->WaitForCompletion() resumes in the first routine pass after
  // the tween completed or was killed.
  detail::WaitAwaiter WaitForCompletion();

 protected:
  Tween() = default;
  // Reads start values; called once, when the tween starts.
  virtual void Startup() = 0;
  // Shows the tween at a point of a cycle: loop index, raw progress in [0, 1] within the cycle,
  // and whether this cycle plays backwards (yoyo). calls is null for a silent render.
  virtual void Render(int64_t loop, double fraction, bool backwards, detail::TweenCalls* calls,
                      double timeBase) = 0;
  virtual double CycleDuration() const = 0;
  // Drops getters, setters and callbacks once the tween is gone, so captures that hold the
  // tween's own handle do not keep it alive.
  virtual void ReleaseResources();
  virtual const std::function<void()>* InsertedCallback(uint32_t /*index*/) const {
    return nullptr;
  }

  // Moves to pos seconds after the start (delay excluded). forceEnd ends an endless tween at pos.
  void Goto(double pos, detail::TweenCalls* calls, double timeBase, bool forceEnd = false);
  void Emit(detail::TweenCalls* calls, detail::TweenCall::Kind kind, double time,
            uint32_t index = 0);
  double FullDuration() const;
  int EffectiveLoops() const;  // -1: endless
  bool Cancelled() const;      // killed or completed by a call since its callbacks were queued

  double duration_ = 0;
  Ease ease_ = kDefaultEase;
  float easeParam_ = kDefaultOvershoot;
  float easePeriod_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false;
  bool started_ = false;

 private:
  friend class TweenManager;
  friend class Sequence;
  friend struct detail::TweenCall;

  void Advance(double dt, detail::TweenCalls* calls);
  void Drop();  // killed silently (dead target)
  int64_t CompletedLoopsAt(double pos, bool atEnd) const;
  const std::function<void()>* Callback(detail::TweenCall::Kind kind) const;

  double delay_ = 0;
  double delayElapsed_ = 0;
  double position_ = 0;
  int64_t completedLoops_ = 0;
  int loops_ = 1;
  UpdateType updateType_ = UpdateType::Normal;
  bool playing_ = true;
  bool completed_ = false;
  bool killed_ = false;
  bool cancelled_ = false;
  bool nested_ = false;
  std::weak_ptr<Tween> parent_;
  const void* targetId_ = nullptr;
  std::shared_ptr<Life> targetLife_;
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

namespace detail {
// What a Tweener animates: reads the start at Startup, writes the value for an eased progress.
class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  virtual void Startup(bool relative) = 0;
  // loopOffset counts the completed cycles of an Incremental tween (0 otherwise).
  virtual void Apply(float eased, int64_t loopOffset) = 0;
};
}  // namespace detail

// A tween of one value (or one special motion) over a duration; see Tweens for the factories.
class Tweener final : public Tween {
 public:
  Tweener(std::unique_ptr<detail::TweenPlugin> plugin, float duration);

 protected:
  void Startup() override;
  void Render(int64_t loop, double fraction, bool backwards, detail::TweenCalls* calls,
              double timeBase) override;
  double CycleDuration() const override { return duration_; }
  void ReleaseResources() override;

 private:
  std::unique_ptr<detail::TweenPlugin> plugin_;
};

// co_await engine::WaitForTween(t): resumes once t completed or was killed (at once for none).
detail::WaitAwaiter WaitForTween(TweenPtr tween);

}  // namespace engine
