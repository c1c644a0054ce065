/*
 * Turns object paths into screen points and hands them to the headless driver as pointer and text
 * input. CenterOf is the shared step: IsReachable and Tap both give up when it finds no point.
 */
#include "tests/support/UiTestDriver.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

bool UiTestDriver::CenterOf(std::string_view path, Vec2& center) const {
  Object* o = Find(path);
  if (!o) return false;
  auto* rt = o->GetComponent<RectTransform>();
  if (!rt) return false;
  UiEventSystem::Get().UpdateLayout();
  if (!rt->isLaidOut()) return false;
  const Rect r = rt->rect();
  center = rt->canvasMatrix().Apply(r.center());
  return true;
}

bool UiTestDriver::IsReachable(std::string_view path) const {
  Vec2 c;
  if (!CenterOf(path, c)) return false;
  Graphic* top = UiEventSystem::Get().RaycastTop(c);
  // A hit on a child, such as a label inside a button, counts as well.
  return top && top->gameObject().IsChildOf(*Find(path));
}

bool UiTestDriver::Tap(std::string_view path) {
  Vec2 c;
  if (!CenterOf(path, c)) return false;
  driver_.Tap(c);
  return true;
}

void UiTestDriver::Drag(Vec2 from, Vec2 to, int steps) {
  if (steps < 1) steps = 1;
  driver_.PointerDown(from);
  driver_.Step();
  for (int i = 1; i <= steps; ++i) {
    // With 5 steps t runs 0.2, 0.4 and so on to 1.0, so the last move lands on the end point
    // before the release.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    driver_.PointerMove(from + (to - from) * t);
    driver_.Step();
  }
  driver_.PointerUp(to);
  driver_.Step();
}

void UiTestDriver::Type(const std::string& utf8) {
  driver_.Text(utf8);
  driver_.Step();
}

}  // namespace engine
