// One half of a pair: a per-run slot whose type shares its name with one in another file.
#include "engine/core/RunState.h"

namespace {
struct SameName {
  int value = 1;
};
}  // namespace

int* RunStateSlotOfFileA() { return &engine::RunState<SameName>().value; }
