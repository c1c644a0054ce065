#pragma once

#include <memory>

#include "engine/core/RunState.h"

// The slot, one per run of the engine, behind each of the battle's interfaces to the screens:
// Current gives the installed one, or makes the plain stand-in on first use; Set(null) puts the
// plain one back.
template <class Interface, class Plain>
struct BattleSeam {
  static Interface& Current() {
    std::unique_ptr<Interface>& slot = engine::RunState<std::unique_ptr<Interface>>();
    if (!slot) slot = std::make_unique<Plain>();
    return *slot;
  }
  static void Set(std::unique_ptr<Interface> installed) {
    engine::RunState<std::unique_ptr<Interface>>() = std::move(installed);
  }
};
