#include "engine/core/Input.h"

#include <array>

namespace engine {
namespace {

struct State {
  bool held = false, down = false, up = false;
  Vec2 position;
  std::array<bool, static_cast<size_t>(Key::Count)> keys{};
  std::array<bool, static_cast<size_t>(Key::Count)> keysDown{};
  std::array<bool, static_cast<size_t>(Key::Count)> keysUp{};
  std::string text;
};

State& S() {
  static State s;
  return s;
}

size_t K(Key k) {
  return static_cast<size_t>(k) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(k) : 0;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vec2 Input::mousePosition() { return S().position; }
int Input::touchCount() { return S().held || S().up ? 1 : 0; }
bool Input::GetKeyDown(Key key) { return S().keysDown[K(key)]; }
bool Input::GetKey(Key key) { return S().keys[K(key)]; }
bool Input::GetKeyUp(Key key) { return S().keysUp[K(key)]; }
bool Input::backPressed() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }
const std::string& Input::inputString() { return S().text; }

void Input::FeedPointerDown(Vec2 screen) {
  S().position = screen;
  S().held = true;
  S().down = true;
}
void Input::FeedPointerMove(Vec2 screen) { S().position = screen; }
void Input::FeedPointerUp(Vec2 screen) {
  S().position = screen;
  S().held = false;
  S().up = true;
}
void Input::FeedKeyDown(Key key) {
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
  S().keysDown.fill(false);
  S().keysUp.fill(false);
  S().text.clear();
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
