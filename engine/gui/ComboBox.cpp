/*
 * Keeps one index into items_, mirrors it in the label's title, and builds the dropdown anew each
 * time it opens. ShowDropdown puts a layer the size of the root there, holding a scrolling view
 * around a list of text fields. A click on an item comes back through Pick, while a click on the
 * bare layer goes to HideDropdown. Both callbacks hold a Ref to the combo box, so they do nothing
 * once it is gone.
 */
#include "engine/gui/ComboBox.h"

#include <algorithm>

#include "engine/gui/Graph.h"
#include "engine/gui/ListView.h"
#include "engine/gui/Root.h"
#include "engine/gui/TextField.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace engine::gui {

void ComboBox::SetItems(std::vector<std::string> items) {
  if (disposed_) return;
  items_ = std::move(items);
  // An index that still fits is kept by position, not by text. With index 4 and three new items it
  // falls back to 0, and "none" becomes 0 as well, so a non-empty list always ends with a
  // selection. onChanged is not raised.
  if (selected_ >= static_cast<int>(items_.size())) selected_ = items_.empty() ? -1 : 0;
  if (selected_ < 0 && !items_.empty()) selected_ = 0;
  ShowTitle();
}

void ComboBox::SetValues(std::vector<std::string> values) {
  if (!disposed_) values_ = std::move(values);
}

void ComboBox::SetSelectedIndex(int index) {
  if (disposed_) return;
  selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  ShowTitle();
}

std::string ComboBox::value() const {
  if (selected_ < 0) return {};
  const size_t i = static_cast<size_t>(selected_);
  // values_ may be shorter than items_: with items a, b, c and the single value 1, index 0 gives 1
  // and index 2 gives c.
  return i < values_.size() ? values_[i] : items_[i];
}

void ComboBox::SetValue(const std::string& value) {
  int found = -1;
  for (size_t i = 0; i < items_.size() && found < 0; ++i)
    if ((i < values_.size() ? values_[i] : items_[i]) == value) found = static_cast<int>(i);
  SetSelectedIndex(found);
}

void ComboBox::ShowTitle() {
  Label::SetText(selected_ < 0 ? std::string() : items_[static_cast<size_t>(selected_)]);
}

ListView* ComboBox::dropdownList() const { return list_.get(); }

void ComboBox::HandleClick(EventContext& context) {
  if (!dropdownShown()) ShowDropdown();
  if (!disposed_) Label::HandleClick(context);
}

void ComboBox::ShowDropdown() {
  if (disposed_ || dropdownShown() || items_.empty()) return;
  Root& root = Root::inst();
  // A clear layer over the whole root: a tap outside the list closes it.
  auto* layer = Widget::Create<Panel>("ComboBoxDropdown");
  layer->SetSize(root.size());
  layer->AddRelation(root, RelationType::Size);
  layer->SetOpaque(true);
  layer->SetSortingOrder(1 << 20);
  layer->onClick.Add([r = Ref<Widget>(this)](EventContext& c) {
    // Clicks that began inside the list bubble up here with another initiator and must not close
    // it.
    if (auto* self = static_cast<ComboBox*>(r.get()); self && c.initiator == self->dropdown_.get())
      self->HideDropdown();
  });
  // With 12 items of height 60 and 10 visible, the view is 600 high and the list 720, which leaves
  // 120 to scroll.
  const int shown = std::min(visibleItems_, static_cast<int>(items_.size()));
  auto* view = Widget::Create<Panel>("view");
  view->SetSize({width(), itemHeight_ * static_cast<float>(shown)});
  view->SetXY(root.GlobalToLocal(LocalToGlobal({0, height()})));
  view->SetOpaque(true);
  auto* back = Widget::Create<Graph>("background");
  back->DrawRect(view->width(), view->height(), 0, Color::black(), Color::white());
  back->AddRelation(*view, RelationType::Size);
  view->AddChild(*back);
  auto* list = Widget::Create<ListView>("list");
  for (size_t i = 0; i < items_.size(); ++i) {
    auto* t = Widget::Create<TextField>(items_[i]);
    t->SetSize({width(), itemHeight_});
    t->SetText(items_[i]);
    t->SetFontSize(itemHeight_ * 0.5f);
    t->SetColor(Color::black());
    t->SetVerticalAlign(VertAlignType::Middle);
    list->AddChild(*t);
  }
  list->SetSize({width(), itemHeight_ * static_cast<float>(items_.size())});
  list->onClickItem.Add([r = Ref<Widget>(this)](Widget& item) {
    if (auto* self = static_cast<ComboBox*>(r.get()); self && self->list_)
      self->Pick(self->list_->GetChildIndex(item));
  });
  view->AddChild(*list);
  view->gameObject().AddComponent<ScrollRect>()->SetContent(&list->rectTransform());
  layer->AddChild(*view);
  root.AddChild(*layer);
  dropdown_ = layer;
  list_ = list;
}

void ComboBox::HideDropdown() {
  Widget* d = dropdown_.get();
  // Both references are cleared before Dispose, so code that runs during disposal already sees the
  // dropdown as closed.
  dropdown_.reset();
  list_.reset();
  if (d) d->Dispose();
}

// Closes, selects, then raises, so handlers see the new value and a closed list. SetSelectedIndex
// itself stays silent, which leaves onChanged to picks from the list.
void ComboBox::Pick(int index) {
  const int old = selected_;
  HideDropdown();
  SetSelectedIndex(index);
  if (selected_ != old) onChanged.Raise();
}

void ComboBox::OnDisposing() {
  Label::OnDisposing();
  // The layer is a child of the root, not of this widget, so it has to be closed explicitly.
  HideDropdown();
}

}  // namespace engine::gui
