/*
 * Checks date arithmetic, comparison and the link to the engine's clock. Times are counted in
 * ticks of 100 ns, and a value also carries a kind, which takes part in equality but not in
 * ordering. Expected values are therefore built with the matching kind, mostly through the Utc
 * helper.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "foundation/utils/DateTime.h"

namespace {
// The fraction is in ticks, so half a second is 5'000'000. The result of FromCivil is dereferenced
// unchecked: pass only dates that exist.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t fraction = 0) {
  return *DateTime::FromCivil(y, mo, d, h, mi, s, fraction, DateTimeKind::Utc);
}
}  // namespace

TEST(DateTime, AddsSecondsAndDaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    DateTime from;
    double seconds;
    DateTime expected;
  };
  // The year 2024 has a February 29, so 23:00 on the 28th plus an hour lands there, and 01:00 on
  // March 1 minus two hours comes back to it.
  const Case cases[] = {
      {Utc(2024, 2, 28, 23, 0, 0), 3600, Utc(2024, 2, 29, 0, 0, 0)},
      {Utc(2023, 12, 31, 23, 59, 59), 1.5, Utc(2024, 1, 1, 0, 0, 0, 5'000'000)},
      {Utc(2024, 3, 1, 1, 0, 0), -7200, Utc(2024, 2, 29, 23, 0, 0)},
      {Utc(2024, 1, 1), 0.25, Utc(2024, 1, 1, 0, 0, 0, 2'500'000)},
      {Utc(2024, 1, 1), 2.5 * 3600, Utc(2024, 1, 1, 2, 30, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.ToRoundTripString() + " + " + std::to_string(c.seconds));
    EXPECT_EQ(c.from.AddSeconds(c.seconds), c.expected);
    EXPECT_EQ(c.from.AddSeconds(c.seconds).Kind(), DateTimeKind::Utc);
  }
  EXPECT_EQ(Utc(2023, 2, 28, 12).AddDays(1), Utc(2023, 3, 1, 12));
  EXPECT_EQ(Utc(2024, 2, 28, 12).AddDays(1), Utc(2024, 2, 29, 12));
}

// Results beyond either end stop at that end instead of wrapping, and adding NaN changes nothing.
TEST(DateTime, ArithmeticStaysInsideTheRange) {
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-3600), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(1e300), DateTime::MaxValue());
  // Compared with tick 0 of kind Utc because stopping at the end keeps the kind of the start
  // value.
  EXPECT_EQ(Utc(2024, 1, 1).AddSeconds(-1e300), DateTime(0, DateTimeKind::Utc));
  EXPECT_EQ(Utc(2024, 1, 1).AddSeconds(std::nan("")), Utc(2024, 1, 1));
}

TEST(DateTime, DateSecondsSinceAndOrdering) {
  const DateTime a = Utc(2024, 3, 1, 8, 30, 15, 123);
  EXPECT_EQ(a.Date(), Utc(2024, 3, 1));
  EXPECT_EQ(a.Date().Kind(), DateTimeKind::Utc);
  EXPECT_DOUBLE_EQ(Utc(2024, 3, 1, 10).SecondsSince(Utc(2024, 3, 1, 7, 30)), 9000.0);
  EXPECT_DOUBLE_EQ(Utc(2024, 3, 1, 7, 30).SecondsSince(Utc(2024, 3, 1, 10)), -9000.0);
  // Five ticks of 100 ns are 5e-7 seconds.
  EXPECT_DOUBLE_EQ(Utc(2024, 3, 1, 0, 0, 0, 5).SecondsSince(Utc(2024, 3, 1)), 5e-7);

  EXPECT_LT(Utc(2024, 3, 1), Utc(2024, 3, 1, 0, 0, 0, 1));
  EXPECT_GE(Utc(2024, 3, 2), Utc(2024, 3, 1, 23, 59, 59));
  // Ordering reads the ticks alone; equality needs the kind too.
  const DateTime unstated(Utc(2024, 3, 1).Ticks());
  EXPECT_FALSE(unstated < Utc(2024, 3, 1));
  EXPECT_FALSE(Utc(2024, 3, 1) < unstated);
  EXPECT_NE(unstated, Utc(2024, 3, 1));
}

TEST(DateTime, NowComesFromTheEngineClock) {
  engine::Engine engine;
  const auto start = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours(8);
  auto clock = std::make_unique<engine::ManualClock>(start, std::chrono::hours(-5));
  // Taken before the move below, since the unique_ptr is empty afterwards.
  engine::ManualClock* manual = clock.get();
  engine::Clock::SetCurrent(std::move(clock));
  EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 3, 1, 8));
  // The offset of -5 hours turns 08:00 UTC into 03:00 local time.
  EXPECT_EQ(DateTime::Now(), *DateTime::FromCivil(2024, 3, 1, 3, 0, 0, 0, DateTimeKind::Local));
  manual->Advance(std::chrono::milliseconds(1500));
  EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 3, 1, 8, 0, 1, 5'000'000));
}
