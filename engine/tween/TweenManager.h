#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

// Owns the engine's tweens and advances them once a frame at FramePhase::AfterUpdate (game
// and unscaled tweens), and Manual tweens whenever their owner calls ManualUpdate.
//
// Each pass runs in three steps, so that callbacks may start, complete or kill any tween,
// themselves included, without the lists changing under the loop:
//   1. start:    tweens created since the last pass join the list (a tween created inside a
//                pass first moves in the next pass);
//   2. evaluate: every due tween moves and writes its value; tweens with a destroyed target
//                are marked dropped; due callbacks are only queued;
//   3. call back and prune: the queued callbacks run in order, skipping those of tweens that
//                a callback has killed or completed since (a completion runs its own), then
//                killed tweens leave the list and release their callbacks.
class TweenManager final : public EngineService {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Get();  // the running engine's manager (created on first use)

  void Add(TweenPtr tween);
  // Advances every Manual tween by dt seconds.
  void ManualUpdate(float dt);
  // Kill(complete) of every tween; returns how many were active.
  int KillAll(bool complete = false);
  // The same for the tweens whose target is this object, component or id.
  int Kill(const void* target, bool complete = false);
  int Complete(const void* target);
  bool IsTweening(const void* target) const;

  size_t activeCount() const;  // tweens neither killed nor finished (parts of sequences excluded)

  // Room for this many tweens and sequences at once, so a busy frame does not grow the lists;
  // more still fit (the lists grow past it). Never shrinks what is held.
  void SetCapacity(size_t tweens, size_t sequences);
  size_t tweenCapacity() const { return tweenCapacity_; }
  size_t sequenceCapacity() const { return sequenceCapacity_; }
  // What the lists can hold before they grow.
  size_t reserved() const { return std::min(active_.capacity(), pending_.capacity()); }

 private:
  void Run(bool manual, double dt, double unscaledDt);
  void Prune();
  std::vector<TweenPtr> Snapshot() const;

  Engine& engine_;
  int hook_ = 0;
  int depth_ = 0;
  std::vector<TweenPtr> active_;
  std::vector<TweenPtr> pending_;
  // Queued callbacks, one list per nesting depth of Run and kept between passes, so a frame's
  // pass allocates nothing; a deque, so a nested pass adding a list leaves the outer one in place.
  std::deque<detail::TweenCalls> calls_;
  size_t tweenCapacity_ = 0;
  size_t sequenceCapacity_ = 0;
};

}  // namespace engine
