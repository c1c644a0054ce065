#pragma once

#include <memory>

#include "shell/sdk/bridge/IBridge.h"

namespace sdk::bridge::ios {

// There is no iPhone bridge.
class IosClass final {
 public:
  static std::unique_ptr<IBridge> Create() { return nullptr; }
};

}  // namespace sdk::bridge::ios
