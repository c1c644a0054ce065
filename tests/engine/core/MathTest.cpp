/*
 * Converts floats to whole numbers with a defined result even where a plain C++ cast has none: too
 * large values stop at the ends of int and NaN gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace Mathf = engine::Mathf;

TEST(Mathf, WholeNumberConversionsRoundAndSaturate) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float v;
    int round, floor, ceil;
  };
  // Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2.
  const Case cases[] = {
      {2.5f, 2, 2, 3},         {3.5f, 4, 3, 4},           {-2.5f, -2, -3, -2},
      {-0.4f, 0, -1, 0},       {1e20f, kMax, kMax, kMax}, {-1e20f, kMin, kMin, kMin},
      {inf, kMax, kMax, kMax}, {-inf, kMin, kMin, kMin},  {nan, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(c.round, Mathf::RoundToInt(c.v));
    EXPECT_EQ(c.floor, Mathf::FloorToInt(c.v));
    EXPECT_EQ(c.ceil, Mathf::CeilToInt(c.v));
  }
}
