/*
 * Steps one current state through time and runs its timed calls. Update passes the frame time to
 * Advance, which enters the first state if none was entered, adds the time, switches the state's
 * renderers on and then runs the calls that are due. Enter is where current_ changes: it rebuilds
 * the call order, the ran flags and the renderer list together, and bumps generation_ so that a
 * RunDueCalls loop already in progress can tell that its state is over.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

float AnimationClip::TimeOf(const TimedCall& c) const {
  // In a 4-second clip, a normalized 0.5 gives 2 s. A call set at 6 s is clamped to 4 s, so it
  // runs at the end instead of being out of reach.
  const float t = c.normalized ? c.time * duration : c.time;
  return Mathf::Clamp(t, 0.0f, std::max(0.0f, duration));
}

void Animator::AddState(AnimationClip clip) {
  for (auto& s : states_) {
    if (s.name == clip.name) {
      // Replacing in place keeps names unique and leaves the indexes as they were, so current_ and
      // the default state at index 0 keep their slots.
      s = std::move(clip);
      return;
    }
  }
  states_.push_back(std::move(clip));
}

bool Animator::HasState(std::string_view name) const { return GetState(name) != nullptr; }

const AnimationClip* Animator::GetState(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[current_].name : kNone;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  const AnimationClip& c = states_[current_];
  if (c.duration <= 0) return 1;
  const float t = static_cast<float>(elapsed_ / c.duration);
  // With 3 s elapsed in a 2-second clip, a looping state reads 1.5 and any other reads 1.
  return c.loop ? t : std::min(t, 1.0f);
}

void Animator::Play(std::string_view name) {
  if (IsInState(name)) {
    ShowRenderers();
    return;
  }
  Play(name, 0);
}

void Animator::Play(std::string_view name, float normalizedTime) {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) {
      Enter(static_cast<int>(i), normalizedTime);
      return;
    }
  }
  Log::Warning("Failed to play animation state '" + std::string(name) + "': no such state");
}

void Animator::Enter(int index, float normalizedTime) {
  ++generation_;
  current_ = index;
  const AnimationClip& c = states_[index];
  // A looping 2-second clip entered at 1.25 gets elapsed_ 2.5 and cycle_ 1, so local below is 0.5.
  // Calls before 0.5 s are marked as run; one at exactly 0.5 s still runs.
  elapsed_ = std::max(0.0f, normalizedTime) * std::max(0.0f, c.duration);
  cycle_ = (c.loop && c.duration > 0) ? static_cast<int64_t>(std::floor(elapsed_ / c.duration)) : 0;
  callOrder_.resize(c.calls.size());
  for (size_t i = 0; i < callOrder_.size(); ++i) callOrder_[i] = i;
  // The stable sort lets calls with equal times run in the order they were added.
  std::stable_sort(callOrder_.begin(), callOrder_.end(), [&c](size_t a, size_t b) {
    return c.TimeOf(c.calls[a]) < c.TimeOf(c.calls[b]);
  });
  // Entering part-way counts the calls before that point as done.
  ran_.assign(c.calls.size(), false);
  const double local = elapsed_ - static_cast<double>(cycle_) * c.duration;
  if (normalizedTime > 0)
    for (size_t i = 0; i < c.calls.size(); ++i) ran_[i] = c.TimeOf(c.calls[i]) < local;

  shown_.clear();
  for (const auto& path : c.renderersOn) {
    Object* o = gameObject().Find(path);
    SpriteRenderer* r = o ? o->GetComponent<SpriteRenderer>() : nullptr;
    if (!r) {
      Log::Warning("Failed to show renderer '" + path + "' of state '" + c.name +
                   "': no such renderer");
      continue;
    }
    shown_.emplace_back(r);
  }
  ShowRenderers();
}

void Animator::ShowRenderers() {
  for (const auto& r : shown_)
    if (SpriteRenderer* s = r.get()) s->SetEnabled(true);
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::Advance(float dt) {
  if (current_ < 0) {
    if (states_.empty()) return;
    Enter(0, 0);
  }
  elapsed_ += std::max(0.0f, dt);
  ShowRenderers();
  RunDueCalls();
}

void Animator::RunDueCalls() {
  const uint64_t gen = generation_;
  // Bounded: a tiny looping duration must not spin through millions of cycles in one frame.
  for (int guard = 0; guard < 1000; ++guard) {
    const AnimationClip& c = states_[current_];
    const bool cycles = c.loop && c.duration > 0;
    const double start = cycles ? static_cast<double>(cycle_) * c.duration : 0.0;
    const double local = elapsed_ - start;
    for (size_t k = 0; k < callOrder_.size(); ++k) {
      const size_t i = callOrder_[k];
      if (ran_[i]) continue;
      const AnimationClip& clip = states_[current_];
      // The calls are in time order, so the first one not yet due ends the scan. The small margin
      // absorbs rounding.
      if (clip.TimeOf(clip.calls[i]) > local + 1e-6) break;
      ran_[i] = true;
      auto fn = clip.calls[i].fn;  // a copy: the call may replace the states
      if (fn) fn(*this);
      // Enter has rebuilt callOrder_ and ran_ for the new state, whose own calls wait for the next
      // Advance.
      if (gen != generation_) return;
    }
    const double duration = states_[current_].duration;  // re-read: a call may have added states
    // For a 1-second loop with elapsed_ at 2.5, cycles 0 and 1 run in full and cycle 2 runs its
    // calls up to 0.5 s. If the guard stops the loop first, cycle_ keeps its place and the next
    // update goes on from there.
    if (!cycles || elapsed_ + 1e-9 < start + duration) return;
    ++cycle_;
    ran_.assign(ran_.size(), false);
  }
}

}  // namespace engine
