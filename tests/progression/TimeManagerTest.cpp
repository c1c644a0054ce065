/*
 * Checks timers, which measure a period against the current clock, and the manager that reports
 * when they end. The manager looks at its registered timers at the end of a frame, raises its
 * events and unregisters the finished ones. Time and frames move separately here: advancing the
 * manual clock changes what a timer answers, but a report also needs a step of the driver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "progression/TimeManager.h"
#include "progression/Timer.h"

namespace {

const auto kStart = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours(8);

class TimeManagerTest : public ::testing::Test {
 protected:
  TimeManagerTest() {
    // The local time runs an hour ahead of UTC, so a mix-up of the two would show.
    auto manual = std::make_unique<engine::ManualClock>(kStart, std::chrono::hours(1));
    // The clock is moved into the engine's hands next, so the plain pointer for advancing it must
    // be taken first.
    clock = manual.get();
    engine::Clock::SetCurrent(std::move(manual));
    manager = &TimeManager::Instance();
    manager->Events().TimerFinishedEvent.Add([this](Timer& t) { finished.push_back(&t); });
  }

  DateTime Now() const { return DateTime::UtcNow(); }

  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture log;
  engine::ManualClock* clock = nullptr;
  TimeManager* manager = nullptr;
  // Addresses in the order of the reports. They own nothing, and a timer may be gone by the time
  // they are compared.
  std::vector<Timer*> finished;
};

}  // namespace

TEST_F(TimeManagerTest, TimerMeasuresItsPeriodOnTheDeviceClock) {
  const auto timer = Timer::Create(Now(), 3600);
  EXPECT_TRUE(timer->IsUtc());
  EXPECT_EQ(timer->EndTime(), Now().AddSeconds(3600));
  EXPECT_FALSE(timer->IsFinished());
  EXPECT_FLOAT_EQ(timer->GetRemainingTimeSec(), 3600);
  // Despite its name the value grows from 0 to 1: after 900 of 3600 seconds it is 0.25.
  EXPECT_FLOAT_EQ(timer->GetRemainingTime01(), 0);

  clock->Advance(std::chrono::seconds(900));
  EXPECT_FLOAT_EQ(timer->GetRemainingTimeSec(), 2700);
  EXPECT_FLOAT_EQ(timer->GetRemainingTime01(), 0.25f);  // the elapsed share

  clock->Advance(std::chrono::seconds(2700));
  EXPECT_TRUE(timer->IsFinished());  // at the end exactly
  EXPECT_FLOAT_EQ(timer->GetRemainingTimeSec(), 0);
  clock->Advance(std::chrono::hours(5));
  EXPECT_FLOAT_EQ(timer->GetRemainingTimeSec(), 0);  // never negative
  EXPECT_FLOAT_EQ(timer->GetRemainingTime01(), 1);

  // A period of zero is over at once and counts as fully elapsed, although there is no length to
  // divide by.
  const Timer empty(Now(), 0, true);
  EXPECT_TRUE(empty.IsFinished());
  EXPECT_FLOAT_EQ(empty.GetRemainingTime01(), 1);

  // A local timer reads the device's local time (an hour ahead here).
  const Timer local(DateTime::Now(), 60, false);
  EXPECT_EQ(local.Now(), DateTime::Now());
  EXPECT_FLOAT_EQ(local.GetRemainingTimeSec(), 60);
}

TEST_F(TimeManagerTest, AFinishedTimerIsReportedOnceAtTheEndOfTheNextFrameAndUnregistered) {
  // Started 24 hours ago for one hour, so it ended 23 hours before it is registered. Registering
  // such a timer is allowed and does not report it by itself.
  const auto old = Timer::Create(Now().AddDays(-1), 3600);
  const auto running = Timer::Create(Now(), 10);
  manager->Register(old);
  manager->Register(running);
  EXPECT_TRUE(finished.empty());  // checks happen at the end of frames

  driver.Step();
  EXPECT_EQ(finished, std::vector<Timer*>{old.get()});
  EXPECT_FALSE(manager->IsRegistered(*old));
  EXPECT_TRUE(manager->IsRegistered(*running));
  // Further frames must not report the old timer again.
  driver.Step(3);
  EXPECT_EQ(finished.size(), 1u);

  // Reaches the end of the ten seconds exactly, which already counts as finished.
  clock->Advance(std::chrono::seconds(10));
  driver.Step();
  EXPECT_EQ(finished, (std::vector<Timer*>{old.get(), running.get()}));
  EXPECT_EQ(manager->Count(), 0u);
}

TEST_F(TimeManagerTest, RegisteringTwiceWarnsAndKeepsOneEntry) {
  const auto timer = Timer::Create(Now(), 5);
  manager->Register(timer);
  manager->Register(timer);
  EXPECT_EQ(manager->Count(), 1u);
  EXPECT_TRUE(log->Contains("Trying to register the same timer multiple time..."));
  manager->Unregister(*timer);
  manager->Unregister(*timer);  // not registered: nothing
  EXPECT_EQ(manager->Count(), 0u);
}

TEST_F(TimeManagerTest, TheWalkGoesLastToFirstOverASnapshot) {
  std::vector<std::shared_ptr<Timer>> timers;
  // With a length of 0 all three are finished at the first check, so the order of the reports
  // comes from the walk alone.
  for (int i = 0; i < 3; ++i) timers.push_back(Timer::Create(Now().AddSeconds(-i), 0));
  for (const auto& t : timers) manager->Register(t);
  std::shared_ptr<Timer> added;
  std::vector<Timer*> ticked;
  manager->Events().TimerTickedEvent.Add([&](Timer& t) { ticked.push_back(&t); });
  manager->Events().TimerFinishedEvent.Add([&](Timer& t) {
    // The last registered is reported first: it unregisters the first one and adds a new one.
    if (&t != timers[2].get()) return;
    // The first timer is still ahead in the snapshot, but once unregistered it is skipped: it
    // neither ticks nor finishes.
    manager->Unregister(*timers[0]);
    added = Timer::Create(Now(), 0);
    manager->Register(added);
  });
  driver.Step();
  // The order is 2, then 1, with 0 skipped and the new timer left for later. Finished timers tick
  // as well, so both lists agree.
  EXPECT_EQ(finished, (std::vector<Timer*>{timers[2].get(), timers[1].get()}));
  EXPECT_EQ(ticked, (std::vector<Timer*>{timers[2].get(), timers[1].get()}));
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(manager->IsRegistered(*added));  // first checked in the next walk
  driver.Step();
  EXPECT_EQ(finished.back(), added.get());
  EXPECT_EQ(finished.size(), 3u);
}

TEST_F(TimeManagerTest, ATimerItsOwnerLetGoOfIsNeverReported) {
  auto timer = Timer::Create(Now().AddDays(-1), 1);
  manager->Register(timer);
  // A listener that drops the reported timer: the walk keeps it alive until it is done.
  std::shared_ptr<Timer> held = Timer::Create(Now().AddDays(-1), 1);
  manager->Register(held);
  manager->Events().TimerFinishedEvent.Add([&](Timer& t) {
    // Gives up the test's own hold on the timer in the middle of its report.
    if (&t == held.get()) held.reset();
  });
  // Registration does not keep a timer alive. With its owner gone this one disappears without a
  // report, although its time had long run out, and its entry does not linger in the count.
  timer.reset();
  driver.Step();
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(manager->Count(), 0u);
}

TEST_F(TimeManagerTest, NoWalkWhilePausedAndTheFirstFrameAfterCatchesUp) {
  const auto timer = Timer::Create(Now(), 60);
  manager->Register(timer);
  driver.Pause();
  // Two hours pass for a timer of 60 seconds, yet nothing is reported until a frame runs. The
  // first step after resuming then reports it once.
  clock->Advance(std::chrono::hours(2));
  EXPECT_TRUE(finished.empty());
  driver.Resume();
  driver.Step();
  EXPECT_EQ(finished, std::vector<Timer*>{timer.get()});
}
