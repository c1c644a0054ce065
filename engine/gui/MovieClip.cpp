/*
 * Steps a widget through a list of sprites on game time. Update adds up the time passed and hands
 * each due frame to SetFrame, which puts its sprite on the Image that Awake adds to the widget's
 * object.
 */
#include "engine/gui/MovieClip.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine::gui {

void MovieClip::Awake() {
  Widget::Awake();
  image_ = gameObject().AddComponent<Image>();
  image_->SetEnabled(false);
}

void MovieClip::SetFrames(std::vector<std::string> sprites) {
  if (disposed_) return;
  frames_ = std::move(sprites);
  frame_ = 0;
  elapsed_ = 0;
  SetFrame(0);
}

void MovieClip::SetFrame(int frame) {
  if (disposed_) return;
  if (frames_.empty()) {
    image_->SetEnabled(false);
    return;
  }
  frame_ = std::clamp(frame, 0, static_cast<int>(frames_.size()) - 1);
  image_->SetSprite(frames_[static_cast<size_t>(frame_)]);
  image_->SetEnabled(true);
}

void MovieClip::Update() {
  if (disposed_ || !playing_ || frames_.size() < 2) return;
  elapsed_ += Time::deltaTime();
  // One long step can pass several frames: at interval 0.1, a step of 0.25 advances two and keeps
  // about 0.05 for the next call.
  while (elapsed_ >= interval_ && playing_) {
    elapsed_ -= interval_;
    if (frame_ + 1 < static_cast<int>(frames_.size())) {
      SetFrame(frame_ + 1);
    } else if (loop_) {
      SetFrame(0);
    } else {
      playing_ = false;
      onPlayEnd.Raise();
    }
  }
}

}  // namespace engine::gui
