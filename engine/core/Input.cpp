/*
 * Keeps one shared record of pointer, finger, key and text input: the Feed functions write it and
 * the query functions read it back. Finger 0 has its own fields, while other ids get an entry in a
 * list. Down, up and typed text last until EndFrame, whereas held flags and positions carry over
 * to the next frame. The order within a frame is therefore feed, read, EndFrame.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {
namespace {

struct State {
  bool held = false, down = false, up = false;
  Vec2 position;
  std::array<bool, static_cast<size_t>(Key::Count)> keys{};
  std::array<bool, static_cast<size_t>(Key::Count)> keysDown{};
  std::array<bool, static_cast<size_t>(Key::Count)> keysUp{};
  std::string text;
  // Fingers other than the primary one, in the order they went down.
  struct Finger {
    int id = 0;
    Vec2 position;
    bool held = false, down = false, up = false;
  };
  std::vector<Finger> fingers;
};

State& S() {
  static State s;
  return s;
}

// An unknown id gets a fresh entry, even when the first event for it is a move. The returned
// reference points into a vector, so a later call with a new id may invalidate it.
State::Finger& FingerOf(int id) {
  auto& fs = S().fingers;
  auto it = std::find_if(fs.begin(), fs.end(), [id](const State::Finger& f) { return f.id == id; });
  if (it != fs.end()) return *it;
  fs.push_back({id, {}, false, false, false});
  return fs.back();
}

// A key outside the enum maps to slot 0, which Key::Unknown also uses, so the array index stays in
// bounds.
size_t K(Key k) {
  return static_cast<size_t>(k) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(k) : 0;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vec2 Input::mousePosition() { return S().position; }
int Input::touchCount() {
  int n = S().held || S().up ? 1 : 0;
  for (const State::Finger& f : S().fingers) n += f.held || f.up ? 1 : 0;
  return n;
}
Touch Input::GetTouch(int index) {
  if (S().held || S().up) {
    if (index == 0) return {0, S().position, S().down, S().up};
    // The primary pointer took index 0, so index 2 now means the second listed finger and becomes
    // 1.
    --index;
  }
  for (const State::Finger& f : S().fingers) {
    if (!f.held && !f.up) continue;
    if (index-- == 0) return {f.id, f.position, f.down, f.up};
  }
  // An index out of range ends here; the default Touch has id 0, the same as the primary pointer.
  return {};
}
bool Input::GetKeyDown(Key key) { return S().keysDown[K(key)]; }
bool Input::GetKey(Key key) { return S().keys[K(key)]; }
bool Input::GetKeyUp(Key key) { return S().keysUp[K(key)]; }
bool Input::backPressed() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }
const std::string& Input::inputString() { return S().text; }

void Input::FeedPointerDown(Vec2 screen, int fingerId) {
  if (fingerId != 0) {
    State::Finger& f = FingerOf(fingerId);
    f.position = screen;
    f.held = f.down = true;
    return;
  }
  S().position = screen;
  S().held = true;
  S().down = true;
}
void Input::FeedPointerMove(Vec2 screen, int fingerId) {
  if (fingerId != 0) {
    FingerOf(fingerId).position = screen;
    return;
  }
  S().position = screen;
}
void Input::FeedPointerUp(Vec2 screen, int fingerId) {
  if (fingerId != 0) {
    State::Finger& f = FingerOf(fingerId);
    f.position = screen;
    f.held = false;
    f.up = true;
    return;
  }
  S().position = screen;
  S().held = false;
  S().up = true;
}
void Input::FeedKeyDown(Key key) {
  // A repeated down while the key is held gives no second down edge.
  if (!S().keys[K(key)]) S().keysDown[K(key)] = true;
  S().keys[K(key)] = true;
}
void Input::FeedKeyUp(Key key) {
  S().keys[K(key)] = false;
  S().keysUp[K(key)] = true;
}
void Input::FeedText(const std::string& utf8) { S().text += utf8; }

void Input::EndFrame() {
  S().down = S().up = false;
  // Lifted fingers leave only now, so their up edge stays readable until the frame ends.
  std::erase_if(S().fingers, [](const State::Finger& f) { return !f.held; });
  for (State::Finger& f : S().fingers) f.down = f.up = false;
  S().keysDown.fill(false);
  S().keysUp.fill(false);
  S().text.clear();
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
