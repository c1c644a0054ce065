#pragma once

#include "engine/core/Object.h"

namespace engine {

// One pointer gesture as the UI event system routes it. Positions are in screen space (design
// pixels, origin bottom left).
struct PointerEventData {
  int button = 0;         // only the primary pointer (0) is routed
  Vec2 position;          // now
  Vec2 pressPosition;     // where the press began
  Vec2 delta;             // since the previous event of this gesture
  bool dragging = false;  // moved past the drag threshold since the press
  bool eligibleForClick = true;
  Ref<Object> pressTarget;  // the object whose graphic was hit at the press
};

// Base of components that take pointer events. The event system sends a press to the first
// component that HandlesPress() on the hit object or its ancestors, and drags to the first that
// HandlesDrag() (they may differ: a button in a scroll view takes the press, the view the drag).
//
// Per gesture: OnPointerDown; past the drag threshold OnBeginDrag then OnDrag each move;
// on release OnPointerUp (always, with dragging set after a drag), OnPointerClick when the
// gesture never dragged and the release hits the same press handler, then OnEndDrag.
class UiBehaviour : public Component {
 public:
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(const PointerEventData& /*data*/) {}
  virtual void OnPointerUp(const PointerEventData& /*data*/) {}
  virtual void OnPointerClick(const PointerEventData& /*data*/) {}
  virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& /*data*/) {}
  virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

// Containers that place their children; the layout pass calls LayoutChildren once this
// object's rect is known and before its children are laid out.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  // Bottom-up: the size this container wants (x or y below 0: no wish on that axis).
  virtual Vec2 PreferredSize() { return {-1, -1}; }
  virtual void LayoutChildren() = 0;
  // For settings that are plain fields (no setter tells the UI of a change): true when they
  // differ from what the last call saw, which then remembers them. The UI asks every controller
  // before it decides whether a layout pass is due.
  virtual bool TakeSettingsChange() { return false; }
};

}  // namespace engine
