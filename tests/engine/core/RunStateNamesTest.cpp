// Per-run slots of types that share a name in the unnamed namespaces of two files stay apart.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"

int* RunStateSlotOfFileA();

namespace {
struct SameName {
  double value = 2.5;
};
}  // namespace

TEST(RunState, TypesOfOneNameInTwoFilesKeepSlotsOfTheirOwn) {
  engine::Engine engine;
  int* a = RunStateSlotOfFileA();
  double& b = engine::RunState<SameName>().value;
  EXPECT_EQ(*a, 1);
  EXPECT_EQ(b, 2.5);
  *a = 7;
  EXPECT_EQ(b, 2.5) << "a write to one file's slot must not reach the other's";
  EXPECT_EQ(RunStateSlotOfFileA(), a);
}
