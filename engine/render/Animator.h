#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/AnimationClip.h"

namespace engine {

class SpriteRenderer;

// Plays one state (an AnimationClip) at a time, on game time, in its Update.
//
// - The first state added is the default: entered at the first update when nothing was played.
// - Play(name) enters the state from its start; when it is already the current state it goes on
//   from where it is (so a repeated Play of a looping pose does not stutter). Play(name, t)
//   always (re)enters at normalised time t.
// - An unknown name logs "Failed to play animation state '<name>': no such state" and keeps the
//   current state.
// - While in a state, its renderersOn are switched on at entry and again at every update (others
//   are left as they are; whoever hides poses hides them).
// - Timed calls run in the animator's update once the state's time has reached them: once per play,
//   and, for a looping state, once per cycle (a frame that spans several cycles runs them for
//   each). A call that plays another state ends the rest of the old state's calls.
// - normalizedTime: time over duration; without looping it stops at 1; looping, it keeps growing
//   (the whole part counts finished cycles). A duration of 0 reads 1.
class Animator final : public Component {
 public:
  void AddState(AnimationClip clip);
  bool HasState(std::string_view name) const;
  const AnimationClip* GetState(std::string_view name) const;

  void Play(std::string_view name);
  void Play(std::string_view name, float normalizedTime);
  bool IsInState(std::string_view name) const {
    return current_ >= 0 && states_[current_].name == name;
  }
  // "" before any state.
  const std::string& currentStateName() const;
  float normalizedTime() const;
  float stateTime() const { return static_cast<float>(elapsed_); }  // seconds in the current state

  // Advances the current state; Update calls it with the frame's game time.
  void Advance(float dt);

 protected:
  void Update() override;

 private:
  void Enter(int index, float normalizedTime);
  void ShowRenderers();
  void RunDueCalls();

  std::vector<AnimationClip> states_;
  int current_ = -1;
  double elapsed_ = 0;             // seconds since entry
  int64_t cycle_ = 0;              // cycle whose calls are being run
  std::vector<bool> ran_;          // per call of the current state, in this cycle
  std::vector<size_t> callOrder_;  // calls of the current state by time
  uint64_t generation_ =
      0;  // bumped at each entry, so a call that plays a state stops the old ones
  std::vector<Ref<SpriteRenderer>> shown_;
};

}  // namespace engine
