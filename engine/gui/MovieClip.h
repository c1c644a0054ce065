#pragma once

#include <string>
#include <vector>

#include "engine/gui/Widget.h"

namespace engine {
class Image;
}

namespace engine::gui {

// Frames of sprites shown one after another on game time, interval seconds each; looping, or
// stopping on the last frame with onPlayEnd.
class MovieClip : public Widget {
 public:
  Event<> onPlayEnd;

  void SetFrames(std::vector<std::string> sprites);
  size_t frameCount() const { return frames_.size(); }
  int frame() const { return frame_; }
  void SetFrame(int frame);
  float interval() const { return interval_; }
  void SetInterval(float seconds) {
    if (!disposed_) interval_ = seconds > 0 ? seconds : 0.1f;
  }
  bool playing() const { return playing_; }
  void SetPlaying(bool playing) {
    if (!disposed_) playing_ = playing;
  }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) {
    if (!disposed_) loop_ = loop;
  }

  void Awake() override;
  void Update() override;

 private:
  Image* image_ = nullptr;
  std::vector<std::string> frames_;
  int frame_ = 0;
  float interval_ = 0.1f;
  float elapsed_ = 0;
  bool playing_ = true;
  bool loop_ = true;
};

}  // namespace engine::gui
