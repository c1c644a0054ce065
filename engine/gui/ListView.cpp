/*
 * Lines up visible children, recycles items through a pool keyed by address, and tracks one
 * selected index. GetFromPool records the address of each widget it creates, and RemoveChildToPool
 * uses that record to file the widget under the right key. Changes to the layout settings or the
 * children lead to RefreshLayout.
 */
#include "engine/gui/ListView.h"

#include "engine/gui/Button.h"
#include "engine/gui/Package.h"

namespace engine::gui {

void ListView::SetLayout(ListLayoutType layout) {
  if (disposed_) return;
  layout_ = layout;
  RefreshLayout();
}

void ListView::SetLineGap(float gap) {
  if (disposed_) return;
  lineGap_ = gap;
  RefreshLayout();
}

void ListView::SetColumnGap(float gap) {
  if (disposed_) return;
  columnGap_ = gap;
  RefreshLayout();
}

Widget* ListView::GetFromPool(std::string_view address) {
  if (disposed_) return nullptr;
  const std::string url(address.empty() ? std::string_view(defaultItem_) : address);
  if (auto it = pool_.find(url); it != pool_.end()) {
    // The item returned last is reused first; references whose widget has died are dropped on the
    // way.
    while (!it->second.empty()) {
      Ref<Widget> r = std::move(it->second.back());
      it->second.pop_back();
      if (Widget* w = r.get()) return w;
    }
  }
  Widget* w = Package::CreateObjectFromURL(url);
  if (w) {
    // Clears records of dead widgets before adding one, so the table does not grow with every item
    // ever made.
    std::erase_if(addressOf_, [](const auto& e) { return !e.first; });
    addressOf_.emplace_back(w, url);
  }
  return w;
}

Widget* ListView::AddItemFromPool(std::string_view address) {
  Widget* w = GetFromPool(address);
  if (w) AddChild(*w);
  return w;
}

void ListView::RemoveChildToPool(Widget& item) {
  if (item.parent() != this) return;
  RemoveChild(item);
  // An item that did not come from GetFromPool has no record and is pooled under the current
  // default address.
  std::string url = defaultItem_;
  for (const auto& [ref, address] : addressOf_)
    if (ref.get() == &item) url = address;
  pool_[url].emplace_back(&item);
}

void ListView::RemoveChildrenToPool() {
  for (Widget* w : children()) RemoveChildToPool(*w);
}

void ListView::SetNumItems(int count) {
  if (disposed_) return;
  if (count < 0) count = 0;
  while (numItems() < count)
    if (!AddItemFromPool()) return;
  while (numItems() > count) RemoveChildToPool(*GetChildAt(numChildren() - 1));
  if (!itemRenderer) return;
  const std::vector<Widget*> items = children();
  for (size_t i = 0; i < items.size(); ++i) itemRenderer(static_cast<int>(i), *items[i]);
}

void ListView::SetSelectedIndex(int index) {
  if (disposed_) return;
  selected_ = index >= 0 && index < numItems() ? index : -1;
  const std::vector<Widget*> items = children();
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* b = dynamic_cast<Button*>(items[i])) b->SetSelected(static_cast<int>(i) == selected_);
}

void ListView::RefreshLayout() {
  if (disposed_) return;
  float at = 0;
  for (Widget* w : children()) {
    // Hidden items take no room: heights 40, hidden and 30 with a gap of 5 start the visible two
    // at 0 and 45.
    if (!w->visible()) continue;
    if (layout_ == ListLayoutType::SingleColumn) {
      w->SetXY({ItemIndent(*w), at});
      at += w->height() + lineGap_;
    } else {
      w->SetXY({at, 0});
      at += w->width() + columnGap_;
    }
  }
}

void ListView::HandleClick(EventContext& context) {
  for (Widget* item : children()) {
    if (!context.initiator || !context.initiator->gameObject().IsChildOf(item->gameObject()))
      continue;
    // Selected before the event, so handlers already read the new index.
    SetSelectedIndex(GetChildIndex(*item));
    onClickItem.Raise(*item);
    break;
  }
  // A handler may dispose the list, as a combo box does when an item is picked.
  if (!disposed_) Panel::HandleClick(context);
}

void ListView::OnDisposing() {
  Panel::OnDisposing();
  // Pooled items are no longer children, so they are disposed here separately.
  for (auto& [url, items] : pool_)
    for (const Ref<Widget>& r : items)
      if (Widget* w = r.get()) w->Dispose();
  pool_.clear();
}

}  // namespace engine::gui
