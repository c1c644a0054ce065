/*
 * Keeps the switch in the engine's per-run state, so both accessors share one slot that starts
 * false.
 */
#include "screens/DebugTools.h"

#include "engine/core/RunState.h"

namespace {
struct DebugToolsSlot {
  bool enabled = false;
};
}  // namespace

bool DebugTools::Enabled() { return engine::RunState<DebugToolsSlot>().enabled; }

void DebugTools::SetEnabled(bool enabled) { engine::RunState<DebugToolsSlot>().enabled = enabled; }
