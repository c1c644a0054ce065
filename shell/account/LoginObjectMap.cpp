/*
 * Indexes a component's named children once, on construction, and resolves paths from that index;
 * a child added later is missed as a first name, while further names are asked of the panel
 * itself.
 */
#include "shell/account/LoginObjectMap.h"

#include "engine/gui/Panel.h"

namespace gui = engine::gui;

LoginObjectMap::LoginObjectMap(const gui::Panel* component) {
  if (!component) return;
  for (gui::Widget* child : component->children())
    if (!child->name().empty()) _map[child->name()] = engine::Ref<gui::Widget>(child);
}

gui::Widget* LoginObjectMap::Get(std::initializer_list<std::string> path) const {
  if (path.size() == 0) return nullptr;
  auto it = path.begin();
  auto found = _map.find(*it);
  if (found == _map.end()) return nullptr;
  gui::Widget* obj = found->second.get();
  for (++it; obj && it != path.end(); ++it) {
    // Only panels have children to search, so a path that goes on past another widget ends in
    // null.
    auto* panel = dynamic_cast<gui::Panel*>(obj);
    obj = panel ? panel->GetChild(*it) : nullptr;
  }
  return obj;
}
