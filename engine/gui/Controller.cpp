/*
 * Holds the page names in order and one selected index. Selecting by name goes through
 * SetSelectedIndex, which stores the new index before it runs the owner's gears and then the
 * listeners.
 */
#include "engine/gui/Controller.h"

#include "engine/gui/Panel.h"

namespace engine::gui {

void Controller::AddPage(std::string name) {
  pages_.push_back(std::move(name));
  // The first page becomes selected without applying gears or raising onChanged.
  if (selected_ < 0) selected_ = 0;
}

const std::string& Controller::GetPageName(size_t index) const {
  static const std::string none;
  return index < pages_.size() ? pages_[index] : none;
}

int Controller::GetPageIndex(std::string_view name) const {
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i] == name) return static_cast<int>(i);
  return -1;
}

void Controller::SetSelectedIndex(int index) {
  // An unknown name arrives here as -1 and stops.
  if (index < 0 || index >= static_cast<int>(pages_.size()) || index == selected_) return;
  previous_ = selected_;
  selected_ = index;
  owner_.ApplyGears(*this);
  onChanged.Raise(*this);
}

std::string Controller::selectedPage() const {
  return selected_ < 0 ? std::string() : pages_[static_cast<size_t>(selected_)];
}

void Controller::SetSelectedPage(std::string_view name) { SetSelectedIndex(GetPageIndex(name)); }

}  // namespace engine::gui
