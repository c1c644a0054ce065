#pragma once

#include <string>
#include <string_view>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Drives the UI of a headless engine the way a finger would: widgets are found by object path
// ("Canvas/Panel/Button", from a root, active objects only) and touched at their centre in
// screen space; everything goes in through engine::Input and whole frames.
class UiTestDriver final {
 public:
  explicit UiTestDriver(HeadlessDriver& driver) : driver_(driver) {}

  static Object* Find(std::string_view path) { return Object::FindActive(path); }
  template <class T>
  static T* Get(std::string_view path) {
    Object* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Centre of the object's rect in screen space, after a fresh layout pass; false when the
  // path names no active object with a rect under a canvas.
  bool CenterOf(std::string_view path, Vec2& center) const;
  // Whether a tap at the centre would reach the object (the top-most hit is it or inside it).
  bool IsReachable(std::string_view path) const;

  // Press in one frame, release in the next, at the object's centre. False when the object is
  // missing (nothing is injected then).
  bool Tap(std::string_view path);
  void TapAt(Vec2 screen) { driver_.Tap(screen); }
  // Press at from, move to `to` in `steps` frames, release there in the next frame.
  void Drag(Vec2 from, Vec2 to, int steps = 5);
  // Text for the focused field, seen by the next frame.
  void Type(const std::string& utf8);
  void PressKey(Key key) { driver_.PressKey(key); }
  void Back() { driver_.Back(); }

  HeadlessDriver& driver() { return driver_; }

 private:
  HeadlessDriver& driver_;
};

}  // namespace engine
