#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class LayoutController;

namespace detail {
struct UiCachedComponent {
  Ref<Component> ref;
  uint8_t kind = 0;
  LayoutController* controller = nullptr;
};
}  // namespace detail

// The rectangle of a UI object, laid out against its parent's rect.
//
// With P the parent's rect (in the parent's local space, origin at the parent's pivot):
//   anchor box   = P.min + anchorMin * P.size  ..  P.min + anchorMax * P.size
//   size         = anchor box size + sizeDelta
//   pivot point  = anchor box min + anchor box size * pivot + anchoredPosition
// The pivot point is the object's localPosition (x, y), so scale and rotation about z come from
// the object's transform and turn around the pivot. A move of the object's localPosition made
// by someone else (a transform tween, SetParent keeping the world position) is taken into
// anchoredPosition at the next write, so both views stay one.
//
// rect() and the setters read the parents' rects fresh. The screen-space geometry (worldCorners,
// worldRect, canvasMatrix) comes from the last layout pass, which runs before input routing
// (BeforeStart) and after LateUpdate; call UiEventSystem::UpdateLayout() to refresh it between.
class RectTransform final : public Component {
 public:
  // A new object with a rect, as a root or under parent.
  static RectTransform* Create(std::string name, Object* parent = nullptr);
  // The object's rect, added when missing.
  static RectTransform* Of(Object& object);
  // The object's rect or null; cheaper than GetComponent (an exact type test, no cast).
  static RectTransform* Find(const Object& object);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Plain: the pivot moves inside the rect and the rect moves around the (fixed) pivot point.
  void SetPivot(Vec2 v);
  // Keeps the rect's corners where they are on screen (scale and rotation included).
  void SetPivotKeepingPlace(Vec2 v);

  // Edges relative to the anchor box: offsetMin = lower-left, offsetMax = upper-right.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Stretches to the parent's rect with these insets (left, bottom) and (right, top).
  void Stretch(Vec2 insetMin = {}, Vec2 insetMax = {});
  // Sets sizeDelta so that the rect has this size with the current anchors.
  void SetSize(Vec2 size);

  // Local rect around the pivot, from the parents' current rects.
  Rect rect() const;
  Vec2 size() const {
    const Rect r = rect();
    return {r.width, r.height};
  }

  // --- from the last layout pass ---
  // Local rect space to canvas space (screen design pixels for screen-space canvases).
  const Affine2D& canvasMatrix() const { return matrix_; }
  Corners worldCorners() const;
  Rect worldRect() const { return BoundsOf(worldCorners()); }
  Vec2 worldCenter() const { return worldRect().center(); }
  Canvas* canvas() const;  // the root canvas of the last pass, null when not under one
  bool isLaidOut() const;
  // Screen (canvas) point to this rect's local space; false for a degenerate transform.
  bool CanvasToLocal(Vec2 canvasPoint, Vec2& local) const;

  void Awake() override;

 private:
  friend class UiEventSystem;
  friend class VerticalLayoutGroup;
  friend class GridLayoutGroup;
  friend class PageView;
  // Values set by a layout controller inside the pass; the object is moved when the pass
  // reaches it, and any outside move of it is overridden.
  void SetDriven(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);
  Rect ParentRect() const;
  Rect RectIn(const Rect& parentRect) const;
  Vec2 PivotPointIn(const Rect& parentRect) const;
  bool IsRootScreenCanvas() const;
  void AbsorbExternalMove();
  void WritePosition(const Rect& parentRect);
  void WritePosition() { WritePosition(ParentRect()); }

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};
  Vec2 written_;  // the local x, y this rect last wrote to the object
  bool hasWritten_ = false;

  // The layout pass's view of this object's components, rebuilt when they change: finding
  // the UI parts of a node by dynamic_cast every pass cost most of the pass.
  std::vector<detail::UiCachedComponent> cache_;

  Affine2D matrix_;
  Rect passRect_;
  Ref<Canvas> canvas_;
  uint64_t pass_ = 0;
};

}  // namespace engine
