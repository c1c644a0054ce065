/*
 * Wraps common widget chores as static functions: switching controller pages, adding package
 * items, throttling button clicks and placing nodes by their edges or centre. The placement
 * functions share two private helpers, AnchorOf and Extent, so pivot and scale are handled in one
 * place; the Set functions build on the same arithmetic and then move the node. Placement keeps no
 * state. The one shared state is the click-time map, which AddButtonClick fills and its event
 * handlers update and clear.
 */
#include "shell/framework/SUiPackageExtend.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"

namespace gui = engine::gui;
using engine::Vec2;

// The pointer serves as an identity only and is not dereferenced through the map. Entries have to
// go when a button is disposed, or a later button at the same address would inherit the old click
// time.
std::map<const gui::Widget*, float> SUiPackageExtend::_btnLastClickTime;

namespace {

// The node's pivot when that is its anchor, else (0, 0).
Vec2 AnchorOf(const gui::Widget& n) { return n.pivotAsAnchor() ? n.pivot() : Vec2{0, 0}; }
// Its scaled size.
Vec2 Extent(const gui::Widget& n) { return {n.width() * n.scale().x, n.height() * n.scale().y}; }

}  // namespace

// Hands target back even when it is null or has no such controller, so calls can be chained
// without checks.
gui::Panel* SUiPackageExtend::ApplyControllerPage(gui::Panel* target,
                                                  const std::string& controllerName,
                                                  const std::string& pageName) {
  if (target)
    if (gui::Controller* c = target->GetController(controllerName)) c->SetSelectedPage(pageName);
  return target;
}

// A null target or a missing controller also gives false, so false alone does not mean that
// another page is selected.
bool SUiPackageExtend::IsControllerPage(const gui::Panel* target, const std::string& controllerName,
                                        const std::string& pageName) {
  const gui::Controller* c = target ? target->GetController(controllerName) : nullptr;
  return c && c->selectedPage() == pageName;
}

gui::Widget* SUiPackageExtend::AddChildWithURL(gui::Panel& target, const std::string& url,
                                               const gui::Package::Factory& userClass) {
  gui::Widget* w = gui::Package::CreateObjectFromURL(url, userClass);
  if (w) target.AddChild(*w);
  return w;
}

// Goes through global coordinates, so the two nodes need not share a parent. The size is taken
// unscaled because the point is local to self: (0.5, 0.5) on a 200 x 100 node is the local point
// (100, 50).
Vec2 SUiPackageExtend::ConvertToTargetXY(const gui::Widget& self, const gui::Widget& target,
                                         float pivotX, float pivotY) {
  return target.GlobalToLocal(self.LocalToGlobal({pivotX * self.width(), pivotY * self.height()}));
}

gui::Button* SUiPackageExtend::AddButtonClick(gui::Button* button, std::function<void()> callback,
                                              float clickInterval) {
  if (!button) {
    engine::Log::Error("SUiPackageExtend AddButtonClick Error: no button");
    return button;
  }
  // Without an interval no record is kept: every click gets through and throttledButtonCount does
  // not change.
  if (clickInterval <= 0) {
    button->onClick.Add([cb = std::move(callback)](gui::EventContext&) {
      if (cb) cb();
    });
    return button;
  }
  const gui::Widget* key = button;
  // Entered at binding, so throttledButtonCount includes the button before its first click.
  _btnLastClickTime[key] = 0;
  button->onClick.Add([key, clickInterval, cb = std::move(callback)](gui::EventContext&) {
    const float now = engine::Time::unscaledTime();
    // A button that left the stage and came back starts afresh.
    auto [it, fresh] = _btnLastClickTime.try_emplace(key, 0.0f);
    // A dropped click leaves the stored time alone, so rapid clicking does not extend the wait.
    // With an interval of 0.5 and a click counted at 10.0, one at 10.3 is dropped and one at 10.5
    // counts.
    if (now - it->second < clickInterval) return;
    // Written before the callback runs, because the callback may take the button off the stage,
    // which erases this entry and leaves the iterator invalid. Do not use it after the call.
    it->second = now;
    if (cb) cb();
  });
  // Bound to both events, since either may come first; erasing a key that is already gone does
  // nothing.
  auto forget = [key] { _btnLastClickTime.erase(key); };
  button->onRemovedFromStage.Add(forget);
  button->onDisposed.Add(forget);
  return button;
}

size_t SUiPackageExtend::throttledButtonCount() { return _btnLastClickTime.size(); }

Vec2 SUiPackageExtend::GetLocalCenterXY(const gui::Widget& n) {
  return {GetCenterX(n), GetCenterY(n)};
}

void SUiPackageExtend::SetLocalCenterXY(gui::Widget& n, Vec2 c) {
  n.SetXY({GetToCenterX(n, c.x), GetToCenterY(n, c.y)});
}

// For x 100, width 200 and scale 0.5 the scaled width is 100: the centre is 150 when the pivot is
// not the anchor, and 100 when a pivot of 0.5 is.
float SUiPackageExtend::GetCenterX(const gui::Widget& n) {
  return n.x() + (0.5f - AnchorOf(n).x) * Extent(n).x;
}
float SUiPackageExtend::GetCenterY(const gui::Widget& n) {
  return n.y() + (0.5f - AnchorOf(n).y) * Extent(n).y;
}
// Inverse of GetCenterX. The node's present x is not read, only its size, scale and anchor.
float SUiPackageExtend::GetToCenterX(const gui::Widget& n, float tx) {
  return tx - (0.5f - AnchorOf(n).x) * Extent(n).x;
}
float SUiPackageExtend::GetToCenterY(const gui::Widget& n, float ty) {
  return ty - (0.5f - AnchorOf(n).y) * Extent(n).y;
}
float SUiPackageExtend::GetLeftX(const gui::Widget& n) {
  return n.x() - AnchorOf(n).x * Extent(n).x;
}
float SUiPackageExtend::GetTopY(const gui::Widget& n) {
  return n.y() - AnchorOf(n).y * Extent(n).y;
}
float SUiPackageExtend::GetRightX(const gui::Widget& n) {
  return n.x() + (1 - AnchorOf(n).x) * Extent(n).x;
}
float SUiPackageExtend::GetBottomY(const gui::Widget& n) {
  return n.y() + (1 - AnchorOf(n).y) * Extent(n).y;
}
// With width 100, scale 2 and anchor 0.5, a right edge wanted at 300 needs x = 300 - 0.5 * 200 =
// 200.
float SUiPackageExtend::GetToRightX(const gui::Widget& n, float tx) {
  return tx - (1 - AnchorOf(n).x) * Extent(n).x;
}
float SUiPackageExtend::GetToBottomY(const gui::Widget& n, float ty) {
  return ty - (1 - AnchorOf(n).y) * Extent(n).y;
}
// Opposite sign to GetToRightX: gives where the right edge would lie if the node's x were tx.
float SUiPackageExtend::GetFromRightX(const gui::Widget& n, float tx) {
  return tx + (1 - AnchorOf(n).x) * Extent(n).x;
}
float SUiPackageExtend::GetFromBottomY(const gui::Widget& n, float ty) {
  return ty + (1 - AnchorOf(n).y) * Extent(n).y;
}

// Each centre is in its own parent's coordinates, so the difference is only meaningful when both
// nodes have the same parent coordinates.
void SUiPackageExtend::SetToCenter(gui::Widget& n, const gui::Widget& target) {
  const Vec2 d = GetLocalCenterXY(target) - GetLocalCenterXY(n);
  n.SetXY(n.xy() + d);
}
void SUiPackageExtend::SetToCenter(gui::Widget& n, float tx, float ty) {
  SetLocalCenterXY(n, {tx, ty});
}
void SUiPackageExtend::SetToCenterBottom(gui::Widget& n, float tx, float ty) {
  n.SetXY({GetToCenterX(n, tx), GetToBottomY(n, ty)});
}
void SUiPackageExtend::SetToCenterTop(gui::Widget& n, float tx, float ty) {
  n.SetXY({GetToCenterX(n, tx), ty + AnchorOf(n).y * Extent(n).y});
}
void SUiPackageExtend::SetToLeftBottom(gui::Widget& n, float tx, float ty) {
  n.SetXY({tx + AnchorOf(n).x * Extent(n).x, GetToBottomY(n, ty)});
}
// The anchor's share of the size is added back: a left edge at 20 with scaled width 100 and anchor
// 0.5 gives x = 70.
void SUiPackageExtend::SetToLeftTop(gui::Widget& n, float tx, float ty) {
  n.SetXY({tx + AnchorOf(n).x * Extent(n).x, ty + AnchorOf(n).y * Extent(n).y});
}
void SUiPackageExtend::SetToLeft(gui::Widget& n, float tx) {
  n.SetX(tx + AnchorOf(n).x * Extent(n).x);
}
void SUiPackageExtend::SetToRight(gui::Widget& n, float tx) { n.SetX(GetToRightX(n, tx)); }
