/*
 * Starts a screen turn and waits for it by comparing the screen's width in each Update. A request
 * made while another is waiting replaces the callback, so the earlier one is not called.
 */
#include "shell/framework/scene/ScreenOrientationController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gui/ContentScaler.h"
#include "shell/sdk/Sdk.h"

void ScreenOrientationController::SwitchOrientation(engine::ScreenOrientation orientation,
                                                    std::function<void()> complete) {
  auto* scaler = engine::Object::FindObjectOfType<engine::gui::ContentScaler>();
  if (scaler == nullptr) {
    if (complete) complete();
    engine::Log::Error("uiContentScaler == null");
    return;
  }
  _complete = std::move(complete);
  _frames = 0;
  _waiting = true;
  // Read before the turn is requested, since Update recognises the turn by a width that differs
  // from this one.
  _width = engine::Screen::width();
  engine::Screen::SetOrientation(orientation);
  const float x = scaler->designResolutionX();
  const float y = scaler->designResolutionY();
  const float large = std::max(x, y);
  const float small = std::min(x, y);
  if (orientation == engine::ScreenOrientation::LandscapeLeft) {
    scaler->SetDesignResolution(large, small);
  } else {
    scaler->SetDesignResolution(small, large);
  }
}

void ScreenOrientationController::Update() {
  if (!_waiting) return;
  ++_frames;
  if (engine::Screen::width() == _width && _frames <= kMaxFrames) return;
  _waiting = false;
  // Moved out and the waiting flag cleared before the call, so the callback can itself request
  // another turn.
  std::function<void()> complete = std::move(_complete);
  _complete = nullptr;
  if (complete) complete();
}

void ToProtocol::ToTermsUse() { sdk::Sdk::Jump2TermsUse(""); }

void ToProtocol::ToPrivacyCenter() { sdk::Sdk::Jump2PrivacyCenter(""); }
