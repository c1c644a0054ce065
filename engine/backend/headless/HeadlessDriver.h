#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace engine {

// Drives an Engine frame by frame with a fixed delta, for tests and benchmarks. Input is
// injected between frames and seen by the next one.
class HeadlessDriver final {
 public:
  explicit HeadlessDriver(Engine& engine, double delta = 1.0 / 60.0)
      : engine_(engine), delta_(delta) {}

  void SetDelta(double delta) { delta_ = delta; }
  double delta() const { return delta_; }

  void Step(int frames = 1);
  // Runs whole frames until at least this much real time has gone by.
  void RunFor(double seconds);
  // Runs until the predicate holds after a frame; false when maxFrames ran out first.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 100000);

  // Pointer input in screen space (design pixels, origin bottom left); finger 0 is the primary
  // pointer.
  void PointerDown(Vec2 screen, int fingerId = 0) { Input::FeedPointerDown(screen, fingerId); }
  void PointerMove(Vec2 screen, int fingerId = 0) { Input::FeedPointerMove(screen, fingerId); }
  void PointerUp(Vec2 screen, int fingerId = 0) { Input::FeedPointerUp(screen, fingerId); }
  // Press in one frame, release in the next.
  void Tap(Vec2 screen);
  void KeyDown(Key key) { Input::FeedKeyDown(key); }
  void KeyUp(Key key) { Input::FeedKeyUp(key); }
  void PressKey(Key key);  // down for one frame, then up
  void Text(const std::string& utf8) { Input::FeedText(utf8); }
  void Back() { PressKey(Key::Escape); }

  void Pause() { engine_.SetPaused(true); }
  void Resume() { engine_.SetPaused(false); }
  void Quit() { engine_.Shutdown(); }

  Engine& engine() { return engine_; }

 private:
  Engine& engine_;
  double delta_;
};

}  // namespace engine
