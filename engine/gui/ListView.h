#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gui/Panel.h"

namespace engine::gui {

enum class ListLayoutType : uint8_t { SingleColumn, SingleRow };

// A panel that lines its visible children up, top to bottom (or left to right) with a gap,
// whenever they change and at every layout pass. Items come from a pool keyed by address (the
// default item unless told otherwise); with an item renderer, SetNumItems makes the list that
// long and lets the renderer fill every item. A click inside an item selects it (a button item
// shows selected, the others not) and raises onClickItem before the click goes on up.
class ListView : public Panel, public LayoutController {
 public:
  Event<Widget&> onClickItem;
  std::function<void(int index, Widget& item)> itemRenderer;

  ListLayoutType layout() const { return layout_; }
  void SetLayout(ListLayoutType layout);
  float lineGap() const { return lineGap_; }
  void SetLineGap(float gap);
  float columnGap() const { return columnGap_; }
  void SetColumnGap(float gap);
  const std::string& defaultItem() const { return defaultItem_; }
  void SetDefaultItem(std::string address) {
    if (!disposed_) defaultItem_ = std::move(address);
  }

  // A pooled item of that address (the default item for ""), or a new one; null with a warning
  // when the address names nothing.
  Widget* GetFromPool(std::string_view address = {});
  Widget* AddItemFromPool(std::string_view address = {});
  void RemoveChildToPool(Widget& item);
  void RemoveChildrenToPool();
  int numItems() const { return static_cast<int>(numChildren()); }
  void SetNumItems(int count);

  // -1 when none is selected.
  int selectedIndex() const { return selected_; }
  void SetSelectedIndex(int index);

  // Places the items now; the layout pass does it too.
  void RefreshLayout();
  void LayoutChildren() override { RefreshLayout(); }

 protected:
  void HandleClick(EventContext& context) override;
  void OnChildrenChanged() override { RefreshLayout(); }
  void OnDisposing() override;
  // Where an item starts across the line (a tree indents by level).
  virtual float ItemIndent(const Widget& /*item*/) const { return 0; }

 private:
  ListLayoutType layout_ = ListLayoutType::SingleColumn;
  float lineGap_ = 0, columnGap_ = 0;
  std::string defaultItem_;
  int selected_ = -1;
  std::map<std::string, std::vector<Ref<Widget>>, std::less<>> pool_;
  std::vector<std::pair<Ref<Widget>, std::string>> addressOf_;
};

}  // namespace engine::gui
