#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"

namespace engine::gui {
class Panel;
}

// The named direct children of one component, looked up by a path of names: the first name in
// the map, each further one as a child of the object found so far. A later child of the same
// name wins.
class LoginObjectMap final {
 public:
  explicit LoginObjectMap(const engine::gui::Panel* component);

  bool HasObj(const std::string& name) const { return _map.count(name) != 0; }
  // The object at the path; null for an empty path or a missing name.
  engine::gui::Widget* Get(std::initializer_list<std::string> path) const;
  template <class T>
  bool GetObj(T*& result, std::initializer_list<std::string> path) const {
    result = dynamic_cast<T*>(Get(path));
    return result != nullptr;
  }

 private:
  std::map<std::string, engine::Ref<engine::gui::Widget>> _map;
};
