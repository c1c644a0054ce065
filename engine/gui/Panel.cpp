/*
 * Manages the child widgets, controllers and transitions of a panel. The children are not listed
 * separately: lookups walk the child objects of the panel's own object and pass over those without
 * a widget. AddChildAt and RemoveChild move a widget between the panel and the common holder, and
 * Place turns a widget index into an object index that respects sorting orders. Controllers drive
 * the gears, which hide or show a child by the selected page.
 */
#include "engine/gui/Panel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace engine::gui {

size_t Panel::numChildren() const {
  size_t n = 0;
  for (size_t i = 0; i < gameObject().childCount(); ++i)
    if (Of(*gameObject().GetChild(i))) ++n;
  return n;
}

std::vector<Widget*> Panel::children() const {
  std::vector<Widget*> out;
  for (size_t i = 0; i < gameObject().childCount(); ++i)
    if (Widget* w = Of(*gameObject().GetChild(i))) out.push_back(w);
  return out;
}

Widget* Panel::GetChildAt(size_t index) const {
  // The index drops only when a widget is found, so it counts widgets and not objects.
  for (size_t i = 0; i < gameObject().childCount(); ++i)
    if (Widget* w = Of(*gameObject().GetChild(i)); w && index-- == 0) return w;
  return nullptr;
}

Widget* Panel::GetChild(std::string_view name) const {
  for (size_t i = 0; i < gameObject().childCount(); ++i) {
    Object* o = gameObject().GetChild(i);
    if (o->name() != name) continue;
    if (Widget* w = Of(*o)) return w;
  }
  return nullptr;
}

Widget* Panel::GetChildByPath(std::string_view path) const {
  const Panel* at = this;
  Widget* found = nullptr;
  while (true) {
    const size_t dot = path.find('.');
    // Without a dot, substr takes the whole rest. For "a.b" the first round finds "a", which must
    // be a panel, and the second looks for "b" in it.
    found = at->GetChild(path.substr(0, dot));
    if (!found || dot == std::string_view::npos) return found;
    at = dynamic_cast<Panel*>(found);
    if (!at) return nullptr;
    path.remove_prefix(dot + 1);
  }
}

int Panel::GetChildIndex(const Widget& child) const {
  int i = 0;
  for (size_t k = 0; k < gameObject().childCount(); ++k)
    if (Widget* w = Of(*gameObject().GetChild(k))) {
      if (w == &child) return i;
      ++i;
    }
  return -1;
}

Widget& Panel::AddChildAt(Widget& child, size_t index) {
  if (disposed_ || child.isDisposed() || &child == this) return child;
  // Adding a panel to something inside itself would close a loop in the object tree.
  if (gameObject().IsChildOf(child.gameObject())) {
    Log::Warning("Failed to add '" + child.name() + "' to '" + name() + "': it holds that panel");
    return child;
  }
  if (child.parent() == this) {
    SetChildIndex(child, index);
    return child;
  }
  child.RemoveFromParent();
  if (disposed_ || child.isDisposed()) return child;  // a removal listener disposed one of them
  const Vec2 keepXY = child.xy(), keepSize = child.size();
  child.gameObject().SetParent(&gameObject(), false);
  child.Reanchor(keepXY, keepSize);
  // Placed before the events are raised, so listeners see the final order.
  Place(child, index);
  if (onStage()) RaiseStage(child, true);
  OnChildrenChanged();
  return child;
}

void Panel::RemoveChild(Widget& child, bool dispose) {
  if (child.parent() != this) return;
  // Read while the child is still attached; after the move it could no longer be told.
  const bool wasOnStage = child.onStage();
  const Vec2 keepXY = child.xy(), keepSize = child.size();
  // The gear points to a controller of this panel. Left in place, it could outlive that controller
  // or keep the child hidden under its next parent.
  child.gear_ = nullptr;
  child.gearPages_.clear();
  child.hiddenByGear_ = false;
  child.UpdateActive();
  child.gameObject().SetParent(&detail::WidgetHolder(), false);
  child.Reanchor(keepXY, keepSize);
  if (wasOnStage) RaiseStage(child, false);
  if (!disposed_) OnChildrenChanged();
  if (dispose) child.Dispose();
}

void Panel::RemoveChildAt(size_t index, bool dispose) {
  if (Widget* w = GetChildAt(index)) RemoveChild(*w, dispose);
}

void Panel::RemoveChildren(bool dispose) {
  // Removing a child can run listeners that dispose of others, so the list holds Refs and each is
  // checked again before use.
  std::vector<Ref<Widget>> all;
  for (Widget* w : children()) all.emplace_back(w);
  for (const Ref<Widget>& r : all)
    if (Widget* w = r.get()) RemoveChild(*w, dispose);
}

void Panel::SetChildIndex(Widget& child, size_t index) {
  if (child.parent() != this) return;
  Place(child, index);
  OnChildrenChanged();
}

void Panel::Place(Widget& child, size_t index) {
  std::vector<Widget*> others = children();
  std::erase(others, &child);
  size_t pos = std::min(index, others.size());
  // An unordered child takes the index asked for, but stays before the first ordered sibling:
  // among orders 0, 0, 5, index 3 becomes 2. An ordered child ignores the index and goes after its
  // equals: order 2 among 0, 2, 5 lands just before the 5.
  if (child.sortingOrder() == 0) {
    for (size_t i = 0; i < pos; ++i)
      if (others[i]->sortingOrder() > 0) {
        pos = i;
        break;
      }
  } else {
    pos = others.size();
    for (size_t i = 0; i < others.size(); ++i)
      if (others[i]->sortingOrder() > child.sortingOrder()) {
        pos = i;
        break;
      }
  }
  // The place among the object's children once the child is taken out.
  size_t sibling = gameObject().childCount();
  if (pos < others.size()) {
    const Object* before = &others[pos]->gameObject();
    sibling = 0;
    for (size_t k = 0; k < gameObject().childCount(); ++k) {
      const Object* o = gameObject().GetChild(k);
      if (o == before) break;
      if (o != &child.gameObject()) ++sibling;
    }
  }
  child.gameObject().SetSiblingIndex(sibling);
}

Controller& Panel::AddController(std::string name) {
  // Each controller has its own allocation, so references and gear pointers survive the growth of
  // the vector.
  controllers_.push_back(std::make_unique<Controller>(*this, std::move(name)));
  return *controllers_.back();
}

Controller* Panel::GetController(std::string_view name) const {
  for (const auto& c : controllers_)
    if (c->name() == name) return c.get();
  return nullptr;
}

void Panel::SetDisplayGear(Widget& child, Controller& controller, std::vector<std::string> pages) {
  if (child.parent() != this || &controller.owner() != this) return;
  child.gear_ = &controller;
  child.gearPages_ = std::move(pages);
  ApplyGear(child);
}

void Panel::ApplyGears(const Controller& controller) {
  for (Widget* w : children())
    if (w->gear_ == &controller) ApplyGear(*w);
}

void Panel::ApplyGear(Widget& child) {
  const std::string page = child.gear_ ? child.gear_->selectedPage() : std::string();
  // Without a gear the child is never hidden by it; a gear with an empty page list hides it on
  // every page.
  child.hiddenByGear_ = child.gear_ && std::find(child.gearPages_.begin(), child.gearPages_.end(),
                                                 page) == child.gearPages_.end();
  child.UpdateActive();
}

Transition& Panel::AddTransition(std::string name) {
  transitions_.push_back(std::make_unique<Transition>(*this, std::move(name)));
  return *transitions_.back();
}

Transition* Panel::GetTransition(std::string_view name) const {
  for (const auto& t : transitions_)
    if (t->name() == name) return t.get();
  return nullptr;
}

void Panel::SetOpaque(bool opaque) {
  if (disposed_) return;
  opaque_ = opaque;
  // The clear Image is made the first time the panel turns opaque and then kept; later calls only
  // switch whether it catches pointer hits.
  if (!hitArea_ && opaque) {
    hitArea_ = gameObject().AddComponent<Image>();
    hitArea_->SetColor(Color::clear());
  }
  if (hitArea_) hitArea_->SetRaycastTarget(opaque);
}

void Panel::OnDisposing() {
  for (const auto& t : transitions_) t->Stop(false, false);
}

}  // namespace engine::gui
