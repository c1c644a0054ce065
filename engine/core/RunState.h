#pragma once

#include "engine/core/Engine.h"

namespace engine {

// The one home of state that belongs to one run of the engine: the stored settings, the HTTP
// client, the random sources, the device clock and the data folder. Each value lives in a service
// of the running Engine, so a new Engine starts from the defaults and a test needs no hand reset.
// Without an engine (early in main, a tool) one process-wide value serves. Process-wide things
// that outlive runs (the log sink) stay outside.
template <class T>
T& RunState() {
  struct Slot final : EngineService {
    explicit Slot(Engine&) {}
    T value{};
  };
  if (Engine* running = Engine::TryGet()) return running->Service<Slot>().value;
  static T outside{};
  return outside;
}

}  // namespace engine
