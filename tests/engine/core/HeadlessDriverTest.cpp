/*
 * RunFor turns a span of time into whole frames, here 1.0 s at 0.25 s each into 4, and with a
 * delta of zero logs a message and steps no frame.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

TEST(HeadlessDriver, RunForAdvancesWholeFramesAndRefusesAFrameOfNoTime) {
  engine::Engine e;
  engine::HeadlessDriver d(e, 0.25);
  d.RunFor(1.0);
  EXPECT_EQ(4, e.time().frameCount);

  engine::ScopedLogCapture log;
  d.SetDelta(0);
  d.RunFor(1.0);  // would spin for ever: real time never moves
  EXPECT_EQ(4, e.time().frameCount);
  EXPECT_TRUE(log->ContainsSubstring("the frame delta is not positive"));
}
