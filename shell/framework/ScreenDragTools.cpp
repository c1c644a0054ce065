/*
 * Drives a draggable component from its touch events. Drag wires the handlers and attaches the
 * component to the root, at once or when it first reaches the stage; Attach moves it there and
 * restores its stored place. Touch moves then shift it freely, and release hands over to HoldSide,
 * which tweens it to a side and saves when the tween is done. Positions are stored in global
 * coordinates and converted through ToParent and ToGlobal, which depend on the component's current
 * parent.
 */
#include "shell/framework/ScreenDragTools.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "shell/framework/LanguageMgr.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/SUiPackageExtend.h"
#include "shell/framework/tw.h"

namespace gui = engine::gui;
using engine::Vec2;

std::shared_ptr<ScreenDragTools> ScreenDragTools::Builder::Drag(
    gui::Panel& obj, gui::Panel* dragRoot, std::function<void()> onUpdateParent) const {
  return ScreenDragTools::Drag(obj, dragRoot, savePositionKey, std::move(onUpdateParent));
}

std::shared_ptr<ScreenDragTools> ScreenDragTools::Drag(gui::Panel& obj, gui::Panel* root,
                                                       const std::string& savePositionKey,
                                                       std::function<void()> onUpdateParent) {
  auto tools = std::make_shared<ScreenDragTools>();
  tools->_positionKey = savePositionKey;
  tools->_dragObj = engine::Ref<gui::Panel>(&obj);
  obj.SetTouchable(true);
  // The handlers hold the tools: they live as long as the component's events.
  obj.onTouchBegin.Add([tools](gui::EventContext& c) { tools->OnTouchBegin(c); });
  obj.onTouchMove.Add([tools](gui::EventContext& c) { tools->OnTouchMove(c); });
  obj.onTouchEnd.Add([tools](gui::EventContext& c) { tools->OnTouchEnd(c); });
  engine::Ref<gui::Panel> rootRef(root ? root : &gui::Root::inst());
  if (obj.parent()) {
    tools->Attach(*rootRef.get(), onUpdateParent);
  } else {
    // Without a parent there is no place to convert yet, so attaching waits for the stage. The
    // _attached flag keeps later returns to the stage from attaching again.
    std::weak_ptr<ScreenDragTools> weak = tools;
    obj.onAddedToStage.Add([weak, rootRef, onUpdateParent] {
      auto t = weak.lock();
      gui::Panel* r = rootRef.get();
      if (t && r && !t->_attached) t->Attach(*r, onUpdateParent);
    });
  }
  return tools;
}

// A key of nothing but whitespace counts as no key, which turns off storing, restoring and
// resetting. The unsigned char matters because std::isspace is undefined for negative values.
bool ScreenDragTools::HasKey() const {
  return std::any_of(_positionKey.begin(), _positionKey.end(),
                     [](unsigned char c) { return !std::isspace(c); });
}

namespace {
// A child's x and y count from its parent's top-left; the parent's own local points count from
// its pivot when that is its anchor.
Vec2 PivotOffset(const gui::Widget& parent) {
  // For a 200 x 100 parent anchored at (0.5, 0.5) the offset is (100, 50), so its local point
  // (-100, -50) becomes (0, 0), the top-left.
  return parent.pivotAsAnchor()
             ? Vec2{parent.pivot().x * parent.width(), parent.pivot().y * parent.height()}
             : Vec2{};
}
}  // namespace

Vec2 ScreenDragTools::ToParent(Vec2 global) const {
  gui::Panel* obj = _dragObj.get();
  gui::Panel* parent = obj ? obj->parent() : nullptr;
  return parent ? parent->GlobalToLocal(global) + PivotOffset(*parent) : global;
}

// Inverse of ToParent, with the offset taken off before converting. Without a parent both return
// the point unchanged.
Vec2 ScreenDragTools::ToGlobal(Vec2 local) const {
  gui::Panel* obj = _dragObj.get();
  gui::Panel* parent = obj ? obj->parent() : nullptr;
  return parent ? parent->LocalToGlobal(local - PivotOffset(*parent)) : local;
}

void ScreenDragTools::Attach(gui::Panel& root, const std::function<void()>& onUpdateParent) {
  gui::Panel* obj = _dragObj.get();
  if (!obj) return;
  // Set before AddChild, so an added-to-stage event raised by the move cannot attach a second
  // time.
  _attached = true;
  if (obj->parent() != &root) {
    // Has to be read before AddChild, while the old parent still defines what xy means.
    const Vec2 global = ToGlobal(obj->xy());
    root.AddChild(*obj);
    LanguageMgr::Instance().AddObserver(obj, false);
    if (!(global == Vec2{})) obj->SetXY(ToParent(global));
    if (onUpdateParent) onUpdateParent();
  }
  // With the anchor at the top-left corner, VerifyPosition keeps the whole unscaled size inside
  // the parent: x stays in [0, 900] for a width of 100 in a parent of 1000.
  obj->SetPivot({0, 0}, true);
  if (!HasKey()) return;
  // Recorded before the stored place is applied, so ResetPosition returns to where the component
  // stood at attaching and not to the restored place.
  const Vec2 current = ToGlobal(obj->xy());
  PlayerPrefsMgr::SetFloat(kIniKeyX + _positionKey, current.x);
  PlayerPrefsMgr::SetFloat(kIniKeyY + _positionKey, current.y);
  PlayerPrefsMgr::Save();
  const Vec2 stored{PlayerPrefsMgr::GetFloat(kKeyX + _positionKey),
                    PlayerPrefsMgr::GetFloat(kKeyY + _positionKey)};
  // A stored point within 0.00001 of (0, 0) is taken as nothing stored, and the component stays
  // where it is.
  if (stored.x * stored.x + stored.y * stored.y < 1e-10f) {
    _saveGlobalPosition = current;
  } else {
    _saveGlobalPosition = stored;
    obj->SetXY(VerifyPosition(ToParent(stored)));
  }
}

void ScreenDragTools::OnTouchBegin(gui::EventContext& context) {
  if (__touchId != -1 && __touchId != context.touchId) return;  // another finger drags
  // Stops a snap still under way, which would otherwise pull the component away from the finger.
  if (_sideTween) _sideTween->Kill();
  _sideTween.reset();
  __touchId = context.touchId;
  _touchDownOffset = ToParent(context.position);
  _isDragging = true;
}

void ScreenDragTools::OnTouchMove(gui::EventContext& context) {
  gui::Panel* obj = _dragObj.get();
  if (!obj || context.touchId != __touchId) return;
  const Vec2 now = ToParent(context.position);
  if (!std::isfinite(now.x) || !std::isfinite(now.y)) return;
  // Moves by the finger's step since the last event, so the grabbed spot stays under it: from 100
  // to 130 adds 30. Nothing is clamped here; that waits for HoldSide.
  obj->SetXY(obj->xy() + (now - _touchDownOffset));
  _touchDownOffset = now;
}

void ScreenDragTools::OnTouchEnd(gui::EventContext& context) {
  gui::Panel* obj = _dragObj.get();
  if (!obj || context.touchId != __touchId) return;
  // Becoming the last child puts it above its siblings.
  if (gui::Panel* parent = obj->parent()) parent->SetChildIndex(*obj, parent->numChildren() - 1);
  _isDragging = false;
  context.StopPropagation();
  __touchId = -1;
  HoldSide();
}

Vec2 ScreenDragTools::VerifyPosition(Vec2 position) const {
  gui::Panel* obj = _dragObj.get();
  gui::Panel* parent = obj ? obj->parent() : nullptr;
  if (!obj || !parent) return position;
  const float k = obj->pivotAsAnchor() ? 1.0f : 0.0f;
  const Vec2 pivot = obj->pivot();
  const float maxX = parent->width() - k * std::fabs(1 - pivot.x) * obj->width();
  const float maxY = parent->height() - k * std::fabs(1 - pivot.y) * obj->height();
  return {std::min(std::max(position.x, 0.0f), maxX), std::min(std::max(position.y, 0.0f), maxY)};
}

// In a parent 1000 wide, a component 100 wide with its centre at 600 goes to 1000 - 100 - 10 =
// 890; a centre at exactly 500 goes left, to 10. The height is kept apart from clamping.
void ScreenDragTools::HoldSide() {
  gui::Panel* obj = _dragObj.get();
  gui::Panel* parent = obj ? obj->parent() : nullptr;
  if (!obj || !parent) return;
  const float w = parent->width();
  const float x =
      SUiPackageExtend::GetCenterX(*obj) > w / 2 ? w - obj->width() - SIDE_OFF_SET : SIDE_OFF_SET;
  const Vec2 target = VerifyPosition({x, obj->y()});
  // Fixed before the tween starts, so what gets saved is the resting place and not a point along
  // the way.
  _saveGlobalPosition = ToGlobal(target);
  // The tools own the tween, so a strong pointer in its callback would make a cycle.
  std::weak_ptr<ScreenDragTools> weak = weak_from_this();
  _sideTween = tw::RunTween(
      *obj, tw::Sequence({tw::MoveTo(0.5f, target, engine::Ease::OutQuart), tw::Callback([weak] {
                            if (auto t = weak.lock()) t->SavePosition();
                          })}));
}

void ScreenDragTools::SavePosition() {
  if (!HasKey()) return;
  PlayerPrefsMgr::SetFloat(kKeyX + _positionKey, _saveGlobalPosition.x);
  PlayerPrefsMgr::SetFloat(kKeyY + _positionKey, _saveGlobalPosition.y);
  PlayerPrefsMgr::Save();
}

// Changes the position and the remembered point only; the stored place stays until SavePosition
// runs.
void ScreenDragTools::ResetPosition() {
  if (!HasKey()) return;
  _saveGlobalPosition = {PlayerPrefsMgr::GetFloat(kIniKeyX + _positionKey),
                         PlayerPrefsMgr::GetFloat(kIniKeyY + _positionKey)};
  if (gui::Panel* obj = _dragObj.get()) obj->SetXY(ToParent(_saveGlobalPosition));
}
