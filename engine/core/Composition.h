#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

// Build steps by name, for one engine. Each layer of a program registers the steps it owns (the
// player, the music, a login bootstrap) from its own registration call; a root that owns a fixed
// order (an application's build, a scene's first objects) runs them by name. The root's layer so
// never links the layers above it, and a new service touches its own layer and one line here.
class Composition final : public EngineService {
 public:
  using Step = std::function<void()>;

  explicit Composition(Engine&) {}
  // The running engine's registry.
  static Composition& Get();

  // Registers the owner of a step. A name has one owner: a second registration is refused with
  // an error naming the step.
  void Register(std::string name, Step step);
  bool Has(std::string_view name) const { return steps_.find(name) != steps_.end(); }

  // Runs the steps of `order` one after the other. Before anything runs, every name must have
  // an owner: otherwise nothing runs, an error naming `what` and each missing step is logged, and
  // std::logic_error is thrown, so a program put together wrongly stops at start-up.
  void Run(std::string_view what, std::span<const std::string_view> order) const;

  // Raised around each step that Run runs (start-up tests, diagnostics).
  Event<std::string_view> StepStarted;
  Event<std::string_view> StepFinished;

 private:
  std::map<std::string, Step, std::less<>> steps_;
};

}  // namespace engine
