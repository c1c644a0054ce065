#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored value; the index doubles as the type tag written to the settings file.
using SettingValue = std::variant<int, float, std::string>;
using SettingMap = std::map<std::string, SettingValue, std::less<>>;

// The value at key when it holds a T; else, missing or of another type, the default.
template <class T>
T SettingOr(const SettingMap& values, std::string_view key, T defaultValue) {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : std::move(defaultValue);
}

}  // namespace engine
