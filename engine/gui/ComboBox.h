#pragma once

#include <string>
#include <vector>

#include "engine/gui/Label.h"

namespace engine::gui {

class ListView;

// A label that picks one of its items: the title shows the selected item's text; a click opens
// a list of the items under it on the root (scrolling when longer than visibleItemCount), where
// a tap picks one (onChanged when it differs) and a tap anywhere else closes the list.
class ComboBox : public Label {
 public:
  Event<> onChanged;

  const std::vector<std::string>& items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  // Values beside the items (the item's text when missing).
  const std::vector<std::string>& values() const { return values_; }
  void SetValues(std::vector<std::string> values);
  // -1 for none; out of range selects none.
  int selectedIndex() const { return selected_; }
  void SetSelectedIndex(int index);
  std::string value() const;
  // Selects the first item with that value; an unknown value selects none.
  void SetValue(const std::string& value);
  int visibleItemCount() const { return visibleItems_; }
  void SetVisibleItemCount(int count) {
    if (!disposed_) visibleItems_ = count > 0 ? count : 1;
  }
  float itemHeight() const { return itemHeight_; }
  void SetItemHeight(float height) {
    if (!disposed_) itemHeight_ = height > 1 ? height : 1;
  }

  bool dropdownShown() const { return dropdown_.get() != nullptr; }
  // The open list's items, for tests and screens that restyle them; null while closed.
  ListView* dropdownList() const;
  void ShowDropdown();
  void HideDropdown();

 protected:
  void HandleClick(EventContext& context) override;
  void OnDisposing() override;

 private:
  void ShowTitle();
  void Pick(int index);

  std::vector<std::string> items_, values_;
  int selected_ = -1;
  int visibleItems_ = 10;
  float itemHeight_ = 60;
  Ref<Widget> dropdown_;
  Ref<ListView> list_;
};

}  // namespace engine::gui
