#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class CanvasGroup;
}

namespace engine::gui {

class Widget;
class Panel;
class Group;
class TreeNode;
class Controller;

// How a widget follows a change of its parent's size (a relation is kept to the parent only).
// Width / Height / Size stretch it with the parent on that axis (both edges keep their
// distances); otherwise the last positional kind of the axis holds: Center and Middle keep the
// distance of the centres, Right and Bottom the distance to that edge, Left and Top (what a
// widget does without relations) the distance to the top-left corner.
enum class RelationType : uint8_t { Width, Height, Size, Center, Middle, Left, Right, Top, Bottom };

// One touch or click as the widgets see it. Listeners of a widget and then of its parents hear
// it in turn (bubbling) until one calls StopPropagation.
struct EventContext {
  Widget* sender = nullptr;     // the widget whose listeners run now
  Widget* initiator = nullptr;  // the innermost widget the gesture is about
  int touchId = 0;              // the finger (0: the primary pointer, also the mouse)
  Vec2 position;                // stage coordinates (root's top-left, y down)
  bool stopped = false;
  void StopPropagation() { stopped = true; }
};

// A widget of the package UI: a component on an engine object with a RectTransform. Layout, hit
// testing and drawing stay engine/ui's; this layer adds the package model's view of geometry,
// events and lifetime.
//
// Geometry: x and y are measured from the parent's top-left corner with y pointing down, and
// name the widget's own top-left corner, or its pivot point when the pivot is its anchor. The
// pivot is a fraction of the size from the top-left; scale and rotation (degrees, clockwise on
// screen) turn about it. All of it lives in the RectTransform (anchors at the parent's top-left
// unless a relation says otherwise) and is mapped in one place, Widget.cpp, so the engine's
// layout and this view never disagree.
//
// A widget not added to any panel lives under a hidden stage-less holder; on the stage means
// under the Root. Dispose removes it from its parent (removed-from-stage), raises onDisposed once
// (children first) and destroys its object; after that every setter does nothing. An object
// destroyed by other means (a scene switch) raises onDisposed too.
class Widget : public UiBehaviour {
 public:
  // A new widget of kind T on its own object, not on any panel yet.
  template <class T = Widget>
  static T* Create(std::string name = {});
  // The widget on this object, or null.
  static Widget* Of(const Object& object);

  const std::string& name() const { return gameObject().name(); }
  void SetName(std::string name);
  Panel* parent() const;
  bool onStage() const;
  bool isDisposed() const { return disposed_; }
  RectTransform& rectTransform() const { return *rect_; }

  // --- geometry ---
  float x() const { return xy().x; }
  float y() const { return xy().y; }
  Vec2 xy() const;
  void SetX(float x) { SetXY({x, y()}); }
  void SetY(float y) { SetXY({x(), y}); }
  void SetXY(Vec2 xy);
  float width() const { return size().x; }
  float height() const { return size().y; }
  Vec2 size() const;
  void SetWidth(float w) { SetSize({w, height()}); }
  void SetHeight(float h) { SetSize({width(), h}); }
  // Keeps x and y.
  void SetSize(Vec2 size);
  Vec2 scale() const;
  void SetScale(Vec2 scale);
  float rotation() const;
  void SetRotation(float degrees);
  Vec2 pivot() const { return pivot_; }
  bool pivotAsAnchor() const { return pivotAsAnchor_; }
  // Keeps the values of x and y (so with asAnchor the widget moves to put its pivot there).
  void SetPivot(Vec2 pivot, bool asAnchor = false);
  // Puts the widget in the middle of its parent (of the root when it has none); with restraint
  // it stays there when the parent's size changes.
  void Center(bool restraint = false);
  // A relation holds while target is the widget's parent; one to another widget waits until
  // that widget becomes the parent.
  void AddRelation(Widget& target, RelationType type);
  void RemoveRelation(Widget& target, RelationType type);
  // A point of this widget (from its top-left, or from its pivot when that is its anchor) in
  // stage coordinates, and back. Read from the current transforms, no layout pass needed.
  Vec2 LocalToGlobal(Vec2 local) const;
  Vec2 GlobalToLocal(Vec2 global) const;

  // --- look and touch ---
  float alpha() const;
  void SetAlpha(float alpha);
  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  // An untouchable widget (and all below it) lets touches through to what lies beneath.
  bool touchable() const { return touchable_; }
  void SetTouchable(bool touchable);
  // Darkens every graphic of the widget and its children.
  bool grayed() const { return grayed_; }
  void SetGrayed(bool grayed);
  bool focusable() const { return focusable_; }
  void SetFocusable(bool focusable) {
    if (!disposed_) focusable_ = focusable;
  }
  // Children of a panel are drawn in child order; one with a larger sorting order stays above
  // every sibling with a smaller one.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  // What the kind shows as text and as icon (a title, an input, a loader's address); "" when
  // the kind has none.
  virtual std::string text() const { return {}; }
  virtual void SetText(std::string /*text*/) {}
  virtual std::string icon() const { return {}; }
  virtual void SetIcon(std::string /*address*/) {}
  TreeNode* treeNode() const { return treeNode_; }

  void RemoveFromParent();
  void Dispose();

  // Gestures: begin, move and end bubble from the touched widget up; move needs a listener on
  // the widget or above it and starts past the drag threshold. A click needs press and release
  // on the widget (a drag cancels it) and bubbles from the innermost widget both touched.
  Event<EventContext&> onClick;
  Event<EventContext&> onTouchBegin;
  Event<EventContext&> onTouchMove;
  Event<EventContext&> onTouchEnd;
  Event<> onAddedToStage;
  Event<> onRemovedFromStage;
  Event<> onDisposed;

  // --- engine hooks ---
  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  // The click reaching this widget on its way up; the default raises onClick.
  virtual void HandleClick(EventContext& context);
  // Press and release of a finger on this widget or inside it.
  virtual void HandlePress(bool /*down*/) {}
  virtual void OnSizeChanged() {}
  virtual void OnVisibleChanged() {}
  virtual void OnDisposing() {}
  bool disposed_ = false;

 private:
  friend class Panel;
  friend class Group;
  friend class Tree;
  friend class TreeNode;
  struct Relation {
    Ref<Widget> target;
    RelationType type;
  };

  Rect ParentRect() const;
  Vec2 PivotPointDown(const Rect& parentRect) const;
  Affine2D CanvasMatrix() const;
  // Sets the anchors the relations ask for under the current parent and restores this place.
  void Reanchor(Vec2 keepXY, Vec2 keepSize);
  void ApplyRelations() { Reanchor(xy(), size()); }
  void UpdateActive();
  CanvasGroup& GroupComponent();
  std::vector<Ref<Widget>> BubbleChain() const;
  void Bubble(Event<EventContext&> Widget::*event, EventContext& context,
              const std::vector<Ref<Widget>>& chain);
  void MarkDisposed();
  static void RaiseStage(Widget& top, bool added);

  RectTransform* rect_ = nullptr;
  Vec2 pivot_{0, 0};
  bool pivotAsAnchor_ = false;
  bool visible_ = true;
  bool hiddenByGear_ = false;
  bool hiddenByGroup_ = false;
  bool touchable_ = true;
  bool grayed_ = false;
  bool focusable_ = false;
  int sortingOrder_ = 0;
  std::vector<Relation> relations_;
  Controller* gear_ = nullptr;  // display gear: shown only on gearPages_ of this controller
  std::vector<std::string> gearPages_;
  Ref<Group> group_;
  TreeNode* treeNode_ = nullptr;
  // The bubble chain of each finger's current press.
  std::vector<std::pair<int, std::vector<Ref<Widget>>>> pressChains_;
};

namespace detail {
// The hidden holder of widgets that are on no panel.
Object& WidgetHolder();
}  // namespace detail

template <class T>
T* Widget::Create(std::string name) {
  static_assert(std::is_base_of_v<Widget, T>, "Widget::Create makes widgets");
  Object* o = Object::Create(name.empty() ? std::string("Widget") : std::move(name),
                             &detail::WidgetHolder());
  RectTransform::Of(*o);
  return o->AddComponent<T>();
}

}  // namespace engine::gui
