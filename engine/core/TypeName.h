#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a type as written in code ("AudioManager", "ns::Thing"), used to name
// singleton objects after their class.
std::string TypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = TypeName(typeid(T));
  return name;
}

}  // namespace engine
