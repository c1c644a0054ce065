/*
 * Maps step names to functions and runs them in the caller's order, not the map's. Run checks the
 * whole list first, so a missing owner throws before any step has had an effect.
 */
#include "engine/core/Composition.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

Composition& Composition::Get() { return Engine::Get().Service<Composition>(); }

void Composition::Register(std::string name, Step step) {
  if (Has(name)) {
    Log::Error("Failed to register the step '" + name + "': it has an owner already");
    return;
  }
  steps_.emplace(std::move(name), std::move(step));
}

void Composition::Run(std::string_view what, std::span<const std::string_view> order) const {
  std::string missing;
  for (std::string_view name : order)
    if (!Has(name)) missing += (missing.empty() ? "'" : ", '") + std::string(name) + "'";
  if (!missing.empty()) {
    const std::string message =
        "Failed to build '" + std::string(what) + "': no layer registered the step " + missing;
    Log::Error(message);
    throw std::logic_error(message);
  }
  for (std::string_view name : order) {
    StepStarted.Raise(name);
    // Copied: a step may register more steps, which must not move the one running.
    const Step step = steps_.find(name)->second;
    // A step that throws ends the run here: its StepFinished is not raised and later steps do not
    // start.
    step();
    StepFinished.Raise(name);
  }
}

}  // namespace engine
