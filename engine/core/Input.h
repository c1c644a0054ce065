#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key : uint16_t {
  Unknown = 0,
  Escape,
  Back,
  Return,
  Backspace,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  Delete,
  Home,
  End,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  Count
};

// One finger on the screen in the current frame.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  bool began = false;  // went down this frame
  bool ended = false;  // lifted this frame
};

// Input state of the current frame, fed by a back end before the frame runs and cleared of its
// per-frame edges after it. Pointer positions are in screen space: design pixels of the
// 1080 x 1920 canvas, origin at the bottom left, y up. Fingers are told apart by id; finger 0 is
// the primary pointer (the mouse, or the first finger), the one the mouse functions report.
class Input final {
 public:
  static bool GetMouseButtonDown(int button = 0);  // pressed this frame
  static bool GetMouseButton(int button = 0);      // held
  static bool GetMouseButtonUp(int button = 0);    // released this frame
  static Vec2 mousePosition();
  // Fingers held, or lifted this frame; GetTouch(0) is the primary pointer when it is one of
  // them, the others follow in the order they went down.
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // The back action: Escape on a keyboard, the back key on a phone.
  static bool backPressed();
  // Text typed this frame (UTF-8), from the platform's text input, never from key codes.
  static const std::string& inputString();

  // Feeding, for back ends and tests.
  static void FeedPointerDown(Vec2 screen, int fingerId = 0);
  static void FeedPointerMove(Vec2 screen, int fingerId = 0);
  static void FeedPointerUp(Vec2 screen, int fingerId = 0);
  static void FeedKeyDown(Key key);
  static void FeedKeyUp(Key key);
  static void FeedText(const std::string& utf8);
  // Clears this frame's edges; the engine calls it at the end of every frame.
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
