#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Animator;

// One animator state as content defines it: how long it lasts, whether it loops, which sprite
// renderers it shows (by child path below the animator's object; "" is the object itself) and
// callbacks at given times.
struct AnimationClip {
  struct TimedCall {
    float time = 0;  // seconds, or a fraction of the duration when normalized
    bool normalized = false;
    std::function<void(Animator&)> fn;
  };

  std::string name;
  float duration = 1;  // seconds; 0 ends at once
  bool loop = false;
  std::vector<std::string> renderersOn;
  std::vector<TimedCall> calls;

  AnimationClip() = default;
  AnimationClip(std::string n, float d, bool l = false)
      : name(std::move(n)), duration(d), loop(l) {}

  AnimationClip& Show(std::string childPath) {
    renderersOn.push_back(std::move(childPath));
    return *this;
  }
  AnimationClip& At(float seconds, std::function<void(Animator&)> fn) {
    calls.push_back({seconds, false, std::move(fn)});
    return *this;
  }
  AnimationClip& AtNormalized(float fraction, std::function<void(Animator&)> fn) {
    calls.push_back({fraction, true, std::move(fn)});
    return *this;
  }
  // The call's time in seconds within one cycle, kept within [0, duration].
  float TimeOf(const TimedCall& c) const;
};

}  // namespace engine
