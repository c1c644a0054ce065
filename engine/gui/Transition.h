#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine::gui {

class Panel;

enum class TransitionProperty : uint8_t { XY, Size, Scale, Alpha, Rotation };

// One track of a transition: a property of a child (by dotted path, "" for the panel itself)
// going from one value to another. Alpha and Rotation use x only.
struct TransitionItem {
  std::string target;
  TransitionProperty property = TransitionProperty::XY;
  float time = 0;      // seconds from the transition's start
  float duration = 0;  // 0 sets the end value at its time
  Vec2 from, to;
  Ease ease = Ease::Linear;
};

// A named animation of a panel's children, played by name (a dialog's entrance, a "shake"). It
// runs on game time as one tween sequence.
class Transition final {
 public:
  Transition(Panel& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
  ~Transition();

  const std::string& name() const { return name_; }
  void AddItem(TransitionItem item) { items_.push_back(std::move(item)); }
  const std::vector<TransitionItem>& items() const { return items_; }
  // The end of the last track.
  float totalDuration() const;

  // Plays from the start (a running play is stopped first, without its callback); times -1
  // repeats for ever. onComplete runs once after the last repetition.
  void Play(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
  // Stops where it is, or with setToComplete at the end values; the completion callback runs
  // only with processCallback.
  void Stop(bool setToComplete = true, bool processCallback = false);
  bool playing() const { return sequence_ && sequence_->IsActive(); }

 private:
  Panel& owner_;
  std::string name_;
  std::vector<TransitionItem> items_;
  SequencePtr sequence_;
};

}  // namespace engine::gui
