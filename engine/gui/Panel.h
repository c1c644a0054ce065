#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/Controller.h"
#include "engine/gui/Transition.h"
#include "engine/gui/Widget.h"

namespace engine {
class Image;
}

namespace engine::gui {

// A widget holding child widgets (the package's component): children by name, index and dotted
// path, in child order (which is drawing order), controllers with pages, display gears that
// show a child on some pages of a controller only, and named transitions.
//
// Opaque: touches on the panel's empty area stop at the panel (an invisible hit area the size of
// the panel); not opaque, they fall through to what lies beneath.
class Panel : public Widget {
 public:
  size_t numChildren() const;
  std::vector<Widget*> children() const;
  Widget* GetChildAt(size_t index) const;
  // The first direct child of that name.
  Widget* GetChild(std::string_view name) const;
  // Names joined by '.', each a child of the one before ("frame.closeButton").
  Widget* GetChildByPath(std::string_view path) const;
  int GetChildIndex(const Widget& child) const;  // -1 for none

  // Takes the child from its old parent (removed-from-stage there) and keeps its x, y and size.
  // A child with a sorting order above zero goes above the children with smaller orders.
  Widget& AddChild(Widget& child) { return AddChildAt(child, numChildren()); }
  Widget& AddChildAt(Widget& child, size_t index);
  // Back to the holder of widgets on no panel, or disposed.
  void RemoveChild(Widget& child, bool dispose = false);
  void RemoveChildAt(size_t index, bool dispose = false);
  void RemoveChildren(bool dispose = false);
  void SetChildIndex(Widget& child, size_t index);

  Controller& AddController(std::string name);
  Controller* GetController(std::string_view name) const;
  const std::vector<std::unique_ptr<Controller>>& controllers() const { return controllers_; }
  // Shows the child only while the controller (one of this panel's) is on one of the pages.
  void SetDisplayGear(Widget& child, Controller& controller, std::vector<std::string> pages);

  Transition& AddTransition(std::string name);
  Transition* GetTransition(std::string_view name) const;

  bool opaque() const { return opaque_; }
  void SetOpaque(bool opaque);

 protected:
  // After a child came, went or moved.
  virtual void OnChildrenChanged() {}
  void OnDisposing() override;

 private:
  friend class Widget;
  friend class Controller;
  void PlaceBySortingOrder(Widget& child) {
    Place(child, static_cast<size_t>(GetChildIndex(child)));
  }
  void Place(Widget& child, size_t index);
  void ApplyGears(const Controller& controller);
  static void ApplyGear(Widget& child);

  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<std::unique_ptr<Transition>> transitions_;
  bool opaque_ = false;
  Image* hitArea_ = nullptr;
};

}  // namespace engine::gui
