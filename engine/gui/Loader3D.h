#pragma once

#include <string>

#include "engine/gui/Widget.h"

namespace engine::gui {

// The place of a skeletal animation: its address, animation, skin, loop and play state. The
// engine has no skeleton renderer, so nothing is drawn; screens still set and read it.
class Loader3D : public Widget {
 public:
  const std::string& url() const { return url_; }
  void SetUrl(std::string address) {
    if (!disposed_) url_ = std::move(address);
  }
  std::string icon() const override { return url_; }
  void SetIcon(std::string address) override { SetUrl(std::move(address)); }
  const std::string& animationName() const { return animation_; }
  void SetAnimationName(std::string name) {
    if (!disposed_) animation_ = std::move(name);
  }
  const std::string& skinName() const { return skin_; }
  void SetSkinName(std::string name) {
    if (!disposed_) skin_ = std::move(name);
  }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) {
    if (!disposed_) loop_ = loop;
  }
  bool playing() const { return playing_; }
  void SetPlaying(bool playing) {
    if (!disposed_) playing_ = playing;
  }

 private:
  std::string url_, animation_, skin_;
  bool loop_ = true;
  bool playing_ = true;
};

}  // namespace engine::gui
