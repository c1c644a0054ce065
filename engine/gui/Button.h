#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/Label.h"

namespace engine::gui {

enum class ButtonMode : uint8_t {
  Common,  // a click is a click
  Check,   // a click also flips selected
};

// A label that is pressed: while held its controller "button" (when it has one) shows the page
// "down", else "up"; a click plays its sound (or Config's button sound), flips selected in
// Check mode and bubbles on as a click.
class Button : public Label {
 public:
  ButtonMode mode() const { return mode_; }
  void SetMode(ButtonMode mode) {
    if (!disposed_) mode_ = mode;
  }
  bool selected() const { return selected_; }
  void SetSelected(bool selected);
  // A sound item's address or a clip path; "" plays Config's button sound.
  const std::string& sound() const { return sound_; }
  void SetSound(std::string address) {
    if (!disposed_) sound_ = std::move(address);
  }
  float soundVolumeScale() const { return soundVolume_; }
  void SetSoundVolumeScale(float scale) {
    if (!disposed_) soundVolume_ = scale;
  }
  bool isPressed() const { return pressed_; }

 protected:
  void HandlePress(bool down) override;
  void HandleClick(EventContext& context) override;

 private:
  void ShowState();

  ButtonMode mode_ = ButtonMode::Common;
  bool selected_ = false;
  bool pressed_ = false;
  std::string sound_;
  float soundVolume_ = 1;
};

}  // namespace engine::gui
