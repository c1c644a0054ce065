#pragma once

#include <string>
#include <variant>

namespace engine {

// One stored value; the index doubles as the type tag written to the settings file.
using SettingValue = std::variant<int, float, std::string>;

}  // namespace engine
