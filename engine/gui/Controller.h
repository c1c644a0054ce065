#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine::gui {

class Panel;

// A panel's named switch between pages (tabs, button states). Selecting a page by index or by
// name raises onChanged when the selection changes; the panel's display gears follow it.
class Controller final {
 public:
  Controller(Panel& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  Panel& owner() const { return owner_; }

  void AddPage(std::string name);
  size_t pageCount() const { return pages_.size(); }
  const std::string& GetPageName(size_t index) const;
  int GetPageIndex(std::string_view name) const;  // -1 for none
  bool HasPage(std::string_view name) const { return GetPageIndex(name) >= 0; }

  // -1 when there are no pages.
  int selectedIndex() const { return selected_; }
  // Out of range: ignored.
  void SetSelectedIndex(int index);
  // "" when nothing is selected.
  std::string selectedPage() const;
  // An unknown name: ignored.
  void SetSelectedPage(std::string_view name);
  int previousIndex() const { return previous_; }

  Event<Controller&> onChanged;

 private:
  Panel& owner_;
  std::string name_;
  std::vector<std::string> pages_;
  int selected_ = -1;
  int previous_ = -1;
};

}  // namespace engine::gui
