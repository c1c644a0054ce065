#include <gtest/gtest.h>

#include "engine/backend/sdl/FramePacer.h"

namespace engine {
namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(FramePacer, WaitsOutTheRestOfEachPeriod) {
  FramePacer pacer;
  // The first frame has no schedule yet: it waits one period from now.
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(1.0, kPeriod), kPeriod, 1e-9);
  // A frame that took 4 ms waits the other 12.67 ms.
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(1.0 + kPeriod + 0.004, kPeriod), kPeriod - 0.004, 1e-9);
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(1.0 + 2 * kPeriod + 0.010, kPeriod), kPeriod - 0.010, 1e-9);
}

TEST(FramePacer, ALateFrameShortensTheNextWaitSoTheRateHolds) {
  FramePacer pacer;
  pacer.WaitBeforeNextFrame(0, kPeriod);  // deadline 1 period
  const double late = kPeriod + 0.005;    // overslept by 5 ms
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(late, kPeriod), kPeriod - 0.005, 1e-9);
}

TEST(FramePacer, AStallRestartsTheScheduleInsteadOfRacingToCatchUp) {
  FramePacer pacer;
  pacer.WaitBeforeNextFrame(0, kPeriod);
  // Two seconds in a debugger: the next frames wait a whole period each, not zero.
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(2.0, kPeriod), 0.0, 1e-9);
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(2.001, kPeriod), kPeriod - 0.001, 1e-9);
}

TEST(FramePacer, NoPacingForNoPeriodAndAChangedPeriodStartsOver) {
  FramePacer pacer;
  EXPECT_EQ(pacer.WaitBeforeNextFrame(1.0, 0), 0);
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(1.0, 1.0 / 30), 1.0 / 30, 1e-9);
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(1.0 + 1.0 / 30, kPeriod), kPeriod, 1e-9);
}

TEST(FramePacer, ClockGoingBackNeverWaitsMoreThanOnePeriod) {
  FramePacer pacer;
  pacer.WaitBeforeNextFrame(10.0, kPeriod);
  EXPECT_LE(pacer.WaitBeforeNextFrame(5.0, kPeriod), kPeriod + 1e-9);
}

TEST(FramePeriod, FollowsTargetFrameRateOrTheDisplay) {
  struct Case {
    int target, vsync, refresh;
    double period;
  };
  const Case cases[] = {
      {60, 0, 144, 1.0 / 60},  // vsync off: the target rate
      {30, 0, 60, 1.0 / 30},   // battery saving
      {-1, 0, 60, 1.0 / 60},   // platform default
      {0, 0, 60, 1.0 / 60},
      {30, 1, 60, 0.98 / 60},  // vsync on: the display, not the target
      {30, 2, 120, 0.98 * 2 / 120},
      {60, 1, 0, 0.98 / 60},  // unknown refresh rate
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FramePeriod(c.target, c.vsync, c.refresh), c.period, 1e-12)
        << "target " << c.target << " vsync " << c.vsync << " refresh " << c.refresh;
}

}  // namespace
}  // namespace engine
