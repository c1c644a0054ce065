#pragma once

#include <map>
#include <string>

#include "engine/gui/Panel.h"

// The top-most UI layer, where toasts and effects go: one panel "UITopLayer" on the root at
// sorting order 1000, as large as the root and following it, with named sub-layers that
// follow its size. Made on first use of instance() (again after its engine went).
class STopUILayer final : public engine::gui::Panel {
 public:
  static STopUILayer& instance();

  // A new layer, not registered: GetLayer hands out the registered ones.
  engine::gui::Panel& CreateLayer(const std::string& layerName);
  // The registered layer of that name, made and registered on first use.
  engine::gui::Panel& GetLayer(const std::string& layerName);
  engine::gui::Panel& operator[](const std::string& layerName) { return GetLayer(layerName); }
  engine::gui::Panel& SetLayerOrder(const std::string& layerName, int order);

 private:
  std::map<std::string, engine::Ref<engine::gui::Panel>> _layers;
};
