/*
 * Turns elapsed seconds into rendered cycles and a queue of due callbacks. Advance uses up the
 * delay and passes the rest to Goto, which starts the tween once, settles the cycle ends it
 * passed, renders the final point and emits calls. TweenManager runs the calls from Advance after
 * its pass, while Complete builds and runs its own list. Two flags steer this: killed_ ends the
 * tween, and cancelled_ also makes calls already queued stale.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Frame deltas are summed in doubles while durations come in as floats; a tween of 1.2 s at
// 60 fps must end in frame 72, not 73.
constexpr double kTimeEpsilon = 1e-6;
constexpr double kEndless = std::numeric_limits<double>::infinity();

void RunCopy(const std::function<void()>& fn) {
  if (!fn) return;
  auto copy = fn;  // the callback may replace itself
  copy();
}
}  // namespace

using Kind = detail::TweenCall::Kind;

// The callback is looked up when the call runs, not when it was queued, so one replaced or cleared
// earlier in the same pass is seen in its new state.
void detail::TweenCall::Run() const {
  const std::function<void()>* fn =
      kind == Kind::Inserted ? tween->InsertedCallback(index) : tween->Callback(kind);
  if (fn) RunCopy(*fn);
}

Tween::~Tween() = default;

// --- settings --------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  const EaseParams p = DefaultEaseParams(ease);
  return SetEase(ease, p.overshootOrAmplitude, p.period);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
  return SetEase(ease, overshootOrAmplitude, DefaultEaseParams(ease).period);
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
  ease_ = ease;
  easeParam_ = amplitude;
  easePeriod_ = period;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!started_) delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (!started_) relative_ = relative;
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
  updateType_ = type;
  return *this;
}

Tween& Tween::SetTarget(const Trackable& target) { return SetTarget(&target, target.life()); }

Tween& Tween::SetTarget(const void* id) { return SetTarget(id, nullptr); }

// Id and life are replaced together. With a null life targetAlive() stays true, so the target can
// no longer cause a drop.
Tween& Tween::SetTarget(const void* id, std::shared_ptr<Life> life) {
  targetId_ = id;
  targetLife_ = std::move(life);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  onKill_ = std::move(fn);
  return *this;
}

// --- control ---------------------------------------------------------------------------------

void Tween::Play() {
  if (!nested_) playing_ = true;
}

void Tween::Pause() {
  if (!nested_) playing_ = false;
}

void Tween::Complete() {
  if (nested_ || killed_) return;
  auto self = shared_from_this();  // a callback may drop the last outside handle
  // Set before the callbacks run, so a Kill or Complete called from one of them returns at once
  // and OnKill runs once.
  killed_ = true;
  // Callbacks queued earlier in a pass are stale now; this call runs what is left itself.
  cancelled_ = true;
  if (!targetAlive()) return;
  detail::TweenCalls calls;
  double end = FullDuration();
  if (std::isinf(end)) {
    // FullDuration is infinite only for a positive cycle, so the divisor is not zero. Cycle 2 and
    // position 5 give floor(2.5) + 1 = 3 cycles, an end of 6.
    const double cycle = CycleDuration();
    end = (std::floor(position_ / cycle + kTimeEpsilon) + 1) * cycle;
  }
  Goto(end, &calls, 0, true);
  Emit(&calls, Kind::Kill, end);
  for (const auto& c : calls) c.Run();
}

void Tween::Kill(bool complete) {
  if (complete) {
    Complete();
    return;
  }
  if (nested_ || killed_) return;
  auto self = shared_from_this();
  // cancelled_ discards calls still queued in a pass; OnKill does not go through that queue and
  // runs directly below.
  killed_ = true;
  cancelled_ = true;
  RunCopy(onKill_);
}

void Tween::Drop() {
  killed_ = true;
  cancelled_ = true;
}

bool Tween::IsActive() const {
  if (nested_) {
    auto p = parent_.lock();
    return p && p->IsActive();
  }
  return !killed_;
}

bool Tween::IsComplete() const { return completed_; }

bool Tween::IsPlaying() const {
  if (nested_) {
    auto p = parent_.lock();
    return p && p->IsPlaying();
  }
  return !killed_ && playing_;
}

// Looks at cancelled_ rather than killed_: a tween that ends by itself in Advance is already
// killed when its Complete and Kill calls are due, and those must still run.
bool Tween::Cancelled() const {
  if (nested_) {
    auto p = parent_.lock();
    return !p || p->Cancelled();
  }
  return cancelled_;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return static_cast<float>(CycleDuration());
  const double full = FullDuration();
  return std::isinf(full) ? -1.0f : static_cast<float>(full);
}

detail::WaitAwaiter Tween::WaitForCompletion() { return WaitForTween(shared_from_this()); }

detail::WaitAwaiter WaitForTween(TweenPtr tween) {
  return WaitUntil([t = std::move(tween)] { return !t || !t->IsActive(); });
}

void Tween::ReleaseResources() {
  onStart_ = nullptr;
  onUpdate_ = nullptr;
  onStepComplete_ = nullptr;
  onComplete_ = nullptr;
  onKill_ = nullptr;
}

// --- time ------------------------------------------------------------------------------------

int Tween::EffectiveLoops() const {
  if (loops_ < 0) return nested_ ? 1 : -1;
  return std::max(1, loops_);
}

double Tween::FullDuration() const {
  const double cycle = CycleDuration();
  if (cycle <= 0) return 0;
  const int loops = EffectiveLoops();
  return loops < 0 ? kEndless : cycle * loops;
}

// Counts the cycles finished at pos. The epsilon absorbs summing errors: cycle 0.5 and pos
// 1.4999999 count as three cycles, not two. A cycle without length counts as one at its end, which
// gives it a StepComplete.
int64_t Tween::CompletedLoopsAt(double pos, bool atEnd) const {
  const double cycle = CycleDuration();
  if (cycle <= 0) return atEnd ? 1 : 0;
  const int loops = EffectiveLoops();
  if (atEnd && loops > 0) return loops;
  auto n = static_cast<int64_t>(std::floor((pos + kTimeEpsilon) / cycle));
  if (loops > 0) n = std::min<int64_t>(n, loops);
  return std::max<int64_t>(n, 0);
}

void Tween::Advance(double dt, detail::TweenCalls* calls) {
  if (!started_) {
    delayElapsed_ += dt;
    if (delayElapsed_ + kTimeEpsilon < delay_) return;
    // Time beyond the delay is played in the same step: delay 0.5, elapsed 0.48 and dt 0.03 leave
    // 0.01 for Goto.
    dt = std::max(0.0, delayElapsed_ - delay_);
    delayElapsed_ = delay_;
  }
  Goto(position_ + dt, calls, 0);
  // cancelled_ stays false, so the calls just queued still run. If a setter killed the tween
  // during Goto, OnKill has run already and is not queued again.
  if (completed_ && !nested_ && !killed_) {
    killed_ = true;
    Emit(calls, Kind::Kill, position_);
  }
}

void Tween::Goto(double pos, detail::TweenCalls* calls, double timeBase, bool forceEnd) {
  if (!started_) {
    started_ = true;
    if (targetAlive()) Startup();
    Emit(calls, Kind::Start, timeBase);
  }
  const double cycle = CycleDuration();
  const double full = forceEnd ? pos : FullDuration();
  pos = std::max(0.0, pos);
  const bool atEnd = forceEnd || pos + kTimeEpsilon >= full;
  if (atEnd) pos = std::max(0.0, full);

  const int64_t after = CompletedLoopsAt(pos, atEnd);
  // A huge step over a tiny endless cycle would otherwise walk millions of cycle ends; the
  // older ones are skipped (their step callbacks with them).
  constexpr int64_t kMaxCyclesPerStep = 1000;
  const int64_t before = std::max(completedLoops_, after - kMaxCyclesPerStep);
  // At the end the last cycle is shown at progress 1, not the next one at 0. With cycle 1 and 3
  // loops, a jump from 0 to 2.5 settles cycles 0 and 1, then renders cycle 2 at 0.5; a jump to 3
  // has after = 3 and last = 2.
  const int64_t last = atEnd ? std::max<int64_t>(after - 1, 0) : after;
  // Cycle ends passed on the way, so incremental offsets and sequence parts settle in order.
  for (int64_t k = before; k < after && k < last; ++k) {
    Render(k, 1.0, loopType_ == LoopType::Yoyo && (k % 2) == 1, calls, timeBase + k * cycle);
    Emit(calls, Kind::StepComplete, timeBase + (k + 1) * cycle);
  }
  double fraction = 1.0;
  // The epsilon can count a cycle as done slightly early, which makes this quotient a tiny
  // negative number; the clamp returns it to 0.
  if (!atEnd && cycle > 0) fraction = std::clamp((pos - last * cycle) / cycle, 0.0, 1.0);
  Render(last, fraction, loopType_ == LoopType::Yoyo && (last % 2) == 1, calls,
         timeBase + last * cycle);
  Emit(calls, Kind::Update, timeBase + pos);
  // The loop above stops before the last cycle, so its StepComplete is emitted here, unless an
  // earlier call already counted it.
  if (atEnd && after > before) Emit(calls, Kind::StepComplete, timeBase + pos);
  position_ = pos;
  completedLoops_ = after;
  if (atEnd && !completed_) {
    completed_ = true;
    Emit(calls, Kind::Complete, timeBase + pos);
  } else if (!atEnd) {
    completed_ = false;
  }
}

const std::function<void()>* Tween::Callback(Kind kind) const {
  switch (kind) {
    case Kind::Start:
      return &onStart_;
    case Kind::Update:
      return &onUpdate_;
    case Kind::StepComplete:
      return &onStepComplete_;
    case Kind::Complete:
      return &onComplete_;
    case Kind::Kill:
      return &onKill_;
    case Kind::Inserted:
      return nullptr;
  }
  return nullptr;
}

// A null calls means a silent move. A slot that is empty now is not queued, even if it is filled
// later in the pass. The entry's strong handle keeps the tween alive until the list is cleared.
void Tween::Emit(detail::TweenCalls* calls, Kind kind, double time, uint32_t index) {
  if (!calls) return;
  if (kind != Kind::Inserted) {
    const std::function<void()>* fn = Callback(kind);
    if (!fn || !*fn) return;  // nothing to run: keep the pass free of work
  }
  calls->push_back({shared_from_this(), kind, index, time});
}

// --- Tweener ---------------------------------------------------------------------------------

Tweener::Tweener(std::unique_ptr<detail::TweenPlugin> plugin, float duration)
    : plugin_(std::move(plugin)) {
  // An infinite duration turns progress into NaN (0 * inf); the longest finite one does not.
  if (std::isnan(duration)) duration = 0;
  duration_ = std::clamp(duration, 0.0f, std::numeric_limits<float>::max());
}

void Tweener::Startup() {
  if (plugin_) plugin_->Startup(relative_);
}

void Tweener::Render(int64_t loop, double fraction, bool backwards, detail::TweenCalls*, double) {
  // A plugin may write through a raw object pointer, so a destroyed target has to stop the render
  // here.
  if (!plugin_ || !targetAlive()) return;
  // Progress is mirrored before easing, so a backward yoyo cycle retraces the same curve: fraction
  // 0.25 is eased at 0.75.
  const float t = static_cast<float>(backwards ? 1.0 - fraction : fraction);
  const float eased = EvaluateEase(ease_, t, easeParam_, easePeriod_);
  plugin_->Apply(eased, loopType_ == LoopType::Incremental ? loop : 0);
}

void Tweener::ReleaseResources() {
  Tween::ReleaseResources();
  plugin_.reset();
}

}  // namespace engine
