/*
 * Checks the easing curves as pure functions from progress to value. Rules shared by the eases run
 * over one table: exact end values, continuity near the ends and clamping outside 0 to 1. Known
 * midpoints then pin the individual formulas. The overshooting, elastic and flashing curves are
 * sampled densely instead, because their optional parameters show in peaks and crossings rather
 * than at one point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {
// Flash has to stay the last enumerator: the count check takes its value plus one as the number of
// eases.
const std::vector<Ease> kAll = {
    Ease::Linear,    Ease::InSine,      Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart, Ease::InCirc,     Ease::OutCirc,
    Ease::InOutCirc, Ease::InBack,      Ease::OutBack,    Ease::InOutBack,  Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::Flash,
};
}  // namespace

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Compares counts only, so an ease listed twice could hide one left out.
  ASSERT_EQ(static_cast<size_t>(Ease::Flash) + 1, kAll.size())
      << "a new ease is missing from this table";
  for (Ease e : kAll) {
    EXPECT_EQ(0.0f, EvaluateEase(e, 0)) << engine::EaseName(e);
    EXPECT_EQ(1.0f, EvaluateEase(e, 1)) << engine::EaseName(e);
    // Near the ends the curve is continuous: no jump onto the exact end values.
    EXPECT_NEAR(0.0f, EvaluateEase(e, 1e-4f), 0.02f) << engine::EaseName(e);
    EXPECT_NEAR(1.0f, EvaluateEase(e, 1 - 1e-4f), 0.02f) << engine::EaseName(e);
    // Out of range progress clamps.
    EXPECT_EQ(0.0f, EvaluateEase(e, -0.5f)) << engine::EaseName(e);
    EXPECT_EQ(1.0f, EvaluateEase(e, 1.5f)) << engine::EaseName(e);
  }
}

TEST(Ease, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, InCirc at
  // 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InSine, 0.5f, 1 - std::cos(0.785398f)},
      {Ease::OutSine, 0.5f, std::sin(0.785398f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.expected, EvaluateEase(c.ease, c.t), 1e-5f)
        << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(Ease::OutQuad, engine::kDefaultEase); }

TEST(Ease, BackOvershootsByItsParameter) {
  float lowest = 1;
  float highest = 0;
  // Leaves out 0 and 1, where the value is fixed, so the extremes come from inside the curve.
  for (int i = 1; i < 1000; ++i) {
    lowest = std::min(lowest, EvaluateEase(Ease::InBack, i / 1000.0f));
    highest = std::max(highest, EvaluateEase(Ease::OutBack, i / 1000.0f));
  }
  EXPECT_LT(lowest, -0.09f) << "InBack pulls back before it goes";
  EXPECT_GT(highest, 1.09f) << "OutBack passes the end";
  // No overshoot parameter: no overshoot.
  float flatHighest = 0;
  // The explicit zero replaces the default overshoot; the small margin below allows for float
  // rounding.
  for (int i = 1; i < 1000; ++i)
    flatHighest = std::max(flatHighest, EvaluateEase(Ease::OutBack, i / 1000.0f, 0, 0));
  EXPECT_LE(flatHighest, 1.0f + 1e-6f);
}

TEST(Ease, ElasticAmplitudeAndPeriodShapeTheWave) {
  auto peak = [](float amplitude, float period) {
    float hi = 0;
    for (int i = 1; i < 2000; ++i)
      hi = std::max(hi, EvaluateEase(Ease::OutElastic, i / 2000.0f, amplitude, period));
    return hi;
  };
  // Counts how often the wave passes the end value, as sign changes of the value minus 1.
  auto crossings = [](float period) {
    int n = 0;
    float prev = 0;
    for (int i = 1; i <= 2000; ++i) {
      const float v = EvaluateEase(Ease::OutElastic, i / 2000.0f, 1, period) - 1;
      // The first sample has no real predecessor: prev is still 0 there, and a curve starting
      // below its end would count as a crossing.
      if ((prev < 0) != (v < 0) && i > 1) ++n;
      prev = v;
    }
    return n;
  };
  EXPECT_GT(peak(1.7f, 0.5f), peak(1.0f, 0.5f)) << "a larger amplitude swings further";
  EXPECT_GT(crossings(0.1f), crossings(0.5f)) << "a shorter period swings more often";
  EXPECT_GT(peak(1.0f, 0.3f), 1.0f);
}

TEST(Ease, FlashReachesTheEndValueOncePerFlash) {
  struct Case {
    float flashes;
    int peaks;
  };
  // Zero flashes must act like one.
  for (const Case c : {Case{1, 1}, Case{4, 4}, Case{6, 6}, Case{0, 1}}) {
    int peaks = 0;
    bool armed = true;
    for (int i = 0; i <= 10000; ++i) {
      const float v = EvaluateEase(Ease::Flash, i / 10000.0f, c.flashes, 0);
      // Counts a peak once, however many samples lie on it: the counter is armed again only after
      // the value has dropped below 0.5.
      if (armed && v > 0.999f) {
        ++peaks;
        armed = false;
      }
      if (v < 0.5f) armed = true;
    }
    EXPECT_EQ(c.peaks, peaks) << "flashes " << c.flashes;
  }
}
