/*
 * Holds the live tweens and moves them in passes, started by a frame hook or by ManualUpdate. New
 * tweens wait in pending_ until a pass moves them to active_; the pass queues callbacks while it
 * evaluates, runs them afterwards, and the outermost pass then prunes. depth_ counts nested passes
 * and picks the call list that a pass fills.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddFrameHook(FramePhase::AfterUpdate, [this] {
    const TimeState& t = engine_.time();
    Run(false, t.delta, t.unscaledDelta);
  });
}

TweenManager::~TweenManager() {
  // Comes first, because the hook's lambda holds this.
  engine_.RemoveFrameHook(hook_);
  // Outside handles may outlive the engine: leave them killed, with no callbacks held.
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list) {
      t->Drop();
      t->ReleaseResources();
    }
}

TweenManager& TweenManager::Get() { return Engine::Get().Service<TweenManager>(); }

void TweenManager::Add(TweenPtr tween) {
  if (tween) pending_.push_back(std::move(tween));
}

void TweenManager::ManualUpdate(float dt) {
  const double d = std::max(0.0f, dt);
  Run(true, d, d);
}

void TweenManager::Run(bool manual, double dt, double unscaledDt) {
  ++depth_;
  // 1. start
  if (!pending_.empty()) {
    active_.insert(active_.end(), std::make_move_iterator(pending_.begin()),
                   std::make_move_iterator(pending_.end()));
    pending_.clear();
  }
  // 2. evaluate; a nested pass (ManualUpdate from a setter) may append, so index, don't iterate
  if (calls_.size() < static_cast<size_t>(depth_)) calls_.emplace_back();
  detail::TweenCalls& calls = calls_[static_cast<size_t>(depth_ - 1)];
  // The count is fixed here, so tweens that a nested pass appends are left for a later pass. The
  // raw pointer below stays good while active_ grows, since entries are erased only by Prune at
  // depth 0.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = active_[i].get();
    if (t->killed_ || t->nested_) continue;
    if ((t->updateType_ == UpdateType::Manual) != manual) continue;
    if (!t->targetAlive()) {
      t->Drop();
      continue;
    }
    if (!t->playing_) continue;
    t->Advance(t->updateType_ == UpdateType::Unscaled ? unscaledDt : dt, &calls);
  }
  // 3. call back and prune
  for (const auto& c : calls)
    if (!c.tween->Cancelled()) c.Run();
  calls.clear();
  // An inner pass must not erase: the outer one still indexes active_ up to its own n.
  if (--depth_ == 0) Prune();
}

void TweenManager::Prune() {
  std::erase_if(active_, [](const TweenPtr& t) {
    if (t->nested_) return true;  // its sequence owns it now
    if (!t->killed_) return false;
    t->ReleaseResources();
    return true;
  });
}

std::vector<TweenPtr> TweenManager::Snapshot() const {
  std::vector<TweenPtr> all;
  all.reserve(active_.size() + pending_.size());
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (!t->killed_ && !t->nested_) all.push_back(t);
  return all;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  // Works on a copy, because a kill's callback may add tweens or run a pass, which changes the
  // lists.
  for (const auto& t : Snapshot()) {
    if (!t->IsActive()) continue;  // an earlier kill's callback may have ended it
    t->Kill(complete);
    ++n;
  }
  return n;
}

int TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (const auto& t : Snapshot()) {
    if (t->targetId_ != target || !t->IsActive()) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

int TweenManager::Complete(const void* target) { return Kill(target, true); }

bool TweenManager::IsTweening(const void* target) const {
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (target && t->targetId_ == target && !t->killed_ && !t->nested_) return true;
  return false;
}

void TweenManager::SetCapacity(size_t tweens, size_t sequences) {
  tweenCapacity_ = tweens;
  sequenceCapacity_ = sequences;
  // A sequence sits in the same lists as a tween; its parts leave them once it has started.
  const size_t total = tweens + sequences;
  active_.reserve(total);
  pending_.reserve(total);
  if (calls_.empty()) calls_.emplace_back();
  // Only the outermost pass's call list gets room in advance; deeper ones grow as needed.
  calls_.front().reserve(total);
}

size_t TweenManager::activeCount() const {
  size_t n = 0;
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (!t->killed_ && !t->nested_) ++n;
  return n;
}

}  // namespace engine
