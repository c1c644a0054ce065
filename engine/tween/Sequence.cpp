/*
 * Plays tweens and callbacks on one shared timeline. The building methods check with CanAdd, then
 * record items with a start time while end_ and lastStart_ track where the next one goes. Startup
 * fixes the length, after which nothing more can be added. Render turns a cycle fraction into a
 * timeline position and moves each part there with Goto, collecting the callbacks it passes;
 * RenderBack handles movement towards the start.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

using Kind = detail::TweenCall::Kind;

// Render passes the whole timeline through this ease, so another curve also warps when the parts
// start.
Sequence::Sequence() { ease_ = Ease::Linear; }

// Shared ownership is required: Add calls shared_from_this.
SequencePtr Sequence::Create() {
  auto s = std::make_shared<Sequence>();
  TweenManager::Get().Add(s);
  return s;
}

// Intervals and callbacks pass a null tween, so only the started check applies to them. On refusal
// the callers leave the timeline as it was and the chain goes on.
bool Sequence::CanAdd(const TweenPtr& tween, const char* what) const {
  std::string reason;
  if (started_) {
    reason = "the sequence has already started";
  } else if (tween) {
    if (tween.get() == this)
      reason = "a sequence cannot contain itself";
    else if (tween->nested_)
      reason = "the tween is already in a sequence";
    else if (tween->started_)
      reason = "the tween has already started";
    else if (tween->killed_)
      reason = "the tween was killed";
  }
  if (reason.empty()) return true;
  Log::Warning(std::string("Failed to add ") + what + " to a sequence: " + reason);
  return false;
}

void Sequence::Add(double at, const TweenPtr& tween) {
  // The part leaves the manager (pruned at its next pass) and runs on this timeline.
  tween->nested_ = true;
  tween->parent_ = shared_from_this();
  // Render subtracts delay_ itself, so the waiting starts over on this timeline.
  tween->delayElapsed_ = 0;
  items_.push_back({tween, nullptr, at});
  lastStart_ = at;
  end_ = std::max(end_, at + tween->delay_ + tween->FullDuration());
}

// Starts at the latest end so far, not at the end of the last part: after a 2 s tween joined by a
// 5 s one, the next begins at 5. A null tween is ignored silently.
Sequence& Sequence::Append(const TweenPtr& tween) {
  if (tween && CanAdd(tween, "a tween")) Add(end_, tween);
  return *this;
}

// Starts with the most recently added tween or callback. An interval does not move lastStart_, so
// joining after one still goes back to that item.
Sequence& Sequence::Join(const TweenPtr& tween) {
  if (tween && CanAdd(tween, "a tween")) Add(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
  if (tween && CanAdd(tween, "a tween")) Add(std::max(0.0f, atSeconds), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (CanAdd(nullptr, "an interval")) end_ += std::max(0.0f, seconds);
  return *this;
}

// Takes no time: end_ stays put, and a following Append starts at the same moment.
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (CanAdd(nullptr, "a callback")) {
    items_.push_back({nullptr, std::move(fn), end_});
    lastStart_ = end_;
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (CanAdd(nullptr, "a callback")) {
    const double at = std::max(0.0f, atSeconds);
    items_.push_back({nullptr, std::move(fn), at});
    lastStart_ = at;
    // Without this, a callback placed after the last part would lie beyond the cycle and not be
    // reached.
    end_ = std::max(end_, at);
  }
  return *this;
}

// Only the length adapts, never the start times. Since the search begins at end_, shortening a
// part does not shorten the sequence.
double Sequence::ComputeEnd() const {
  // Parts may have changed their delay or loops after being added.
  double end = end_;
  for (const auto& it : items_)
    if (it.tween) end = std::max(end, it.at + it.tween->delay_ + it.tween->FullDuration());
  return end;
}

double Sequence::CycleDuration() const { return started_ ? duration_ : ComputeEnd(); }

void Sequence::Startup() { duration_ = ComputeEnd(); }

// The index is the item's place in items_, as Render emits it. A tween's index gives a pointer to
// an empty function, not null.
const std::function<void()>* Sequence::InsertedCallback(uint32_t index) const {
  return index < items_.size() ? &items_[index].callback : nullptr;
}

// Frees what the callbacks captured but keeps the items, so indexes stay valid.
void Sequence::ReleaseResources() {
  Tween::ReleaseResources();
  for (auto& it : items_) {
    it.callback = nullptr;
    if (it.tween) it.tween->ReleaseResources();
  }
}

void Sequence::RenderBack(double pos) {
  // Latest parts first, so where two parts animate one value the earlier one has the last word.
  for (size_t i = items_.size(); i-- > 0;) {
    Tween* t = items_[i].tween.get();
    if (!t || !t->started_) continue;
    // Parts that lie after pos clamp to 0, and parts that ended before it clamp to their full
    // duration.
    const double local = std::clamp(pos - items_[i].at - t->delay_, 0.0, t->FullDuration());
    if (local == t->position_) continue;
    t->Goto(local, nullptr, 0);
  }
}

void Sequence::Render(int64_t loop, double fraction, bool backwards, detail::TweenCalls* calls,
                      double timeBase) {
  const float t = static_cast<float>(backwards ? 1.0 - fraction : fraction);
  const double pos = EvaluateEase(ease_, t, easeParam_, easePeriod_) * duration_;

  if (loop != lastLoop_ && lastLoop_ >= 0 && !backwards && loopType_ != LoopType::Yoyo) {
    // A new Restart cycle: every part goes back to its start, then plays again.
    RenderBack(0);
    // Lies before 0, so callbacks at time 0 are emitted again in the new cycle.
    lastPos_ = -1;
  }
  lastLoop_ = loop;

  if (pos + kTimeEpsilon < lastPos_) {
    RenderBack(pos);  // yoyo or an overshooting ease: no callbacks on the way back
    lastPos_ = pos;
    return;
  }

  // Calls already in the list belong to the caller; only those added from here on are sorted.
  const size_t firstCall = calls ? calls->size() : 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (!it.tween) {
      // The window excludes lastPos_ and includes pos, so adjoining steps emit a callback once:
      // one at 2 s fires on the step from 1.9 to 2.1, not on the next.
      if (it.at <= pos + kTimeEpsilon && it.at > lastPos_ + kTimeEpsilon)
        Emit(calls, Kind::Inserted, timeBase + it.at, static_cast<uint32_t>(i));
      continue;
    }
    Tween* part = it.tween.get();
    const double partPos = pos - it.at - part->delay_;
    if (partPos + kTimeEpsilon < 0) continue;  // not reached yet
    // A part that has not completed still gets a Goto beyond its end, so a long step cannot skip
    // its finish.
    if (part->completed_ && partPos + kTimeEpsilon >= part->FullDuration()) continue;  // done
    // The last argument is the part's start in the caller's time: base 10, at 2 and delay 0.5 give
    // 12.5. This keeps call times from different parts comparable in the sort.
    part->Goto(partPos, calls, timeBase + it.at + part->delay_);
  }
  lastPos_ = pos;
  if (calls) {
    // Parts are stored in insertion order; a long step must still call back in time order.
    std::stable_sort(
        calls->begin() + static_cast<std::ptrdiff_t>(firstCall), calls->end(),
        [](const detail::TweenCall& a, const detail::TweenCall& b) { return a.time < b.time; });
  }
}

}  // namespace engine
