#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "shell/sdk/SdkObject.h"

namespace sdk {

// A value that a bridge passes or answers where any type may stand: none (monostate), a flag, a
// number, a text or an object handle.
using AnyValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                              std::shared_ptr<SdkObject>>;

}  // namespace sdk
