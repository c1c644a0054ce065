/*
 * Actions are queued from the main thread or from another one, driver.Step() then advances the
 * engine by whole frames, and only after that do the tests look at what ran. Since a frame passes
 * only when a test steps, delays and frame counts are exact and need no sleeping. The fixture
 * tests call Current() on the main thread before any work is handed over. Background runs don't
 * depend on frames, so latches and a condition variable hold and count them instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "shell/sdk/utils/MainThreadQueue.h"
#include "tests/shell/sdk/SdkFixture.h"

namespace {

using sdk::utils::MainThreadQueue;

using MainThreadQueueTest = SdkFixture;

TEST_F(MainThreadQueueTest, ActionsFromOtherThreadsRunAtTheNextFrameInOrder) {
  ASSERT_NE(MainThreadQueue::Current(), nullptr);
  EXPECT_EQ(MainThreadQueue::Current(), MainThreadQueue::Current());
  EXPECT_TRUE(MainThreadQueue::Current()->gameObject().isPersistent());
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> ran;
  std::vector<std::thread::id> threads;
  std::thread producer([&] {
    MainThreadQueue::QueueOnMainThread([&] {
      ran.push_back("a");
      threads.push_back(std::this_thread::get_id());
    });
    MainThreadQueue::QueueOnMainThread([&] { ran.push_back("b"); });
  });
  // Joining before the first check means both actions are already queued, so an empty list shows
  // that they waited for a frame and not that the producer was slow.
  producer.join();
  EXPECT_TRUE(ran.empty());
  driver.Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(threads, std::vector<std::thread::id>{main});
  // A second frame must add nothing: an action is dropped once it has run.
  driver.Step();
  EXPECT_EQ(ran.size(), 2u);
}

// Frames of 1/8 s are exact in binary, so 0.5 s falls due on frame 4 and not one later through
// rounding. A delay of 0.3 s is still waiting at 0.25 s and runs at 0.375 s, frame 3. Zero,
// negative and NaN delays all mean the next frame.
TEST_F(MainThreadQueueTest, DelayedActionsRunAtTheFirstFrameAtOrPastTheirTime) {
  MainThreadQueue::Current();
  struct Case {
    float delay;
    bool fromOtherThread;
    int frame;  // frames after queueing, at 1/8 s each
  };
  // clang-format off
  const Case cases[] = {
      {0.5f, false, 4},
      {0.5f, true, 4},
      {0.3f, false, 3},
      {0.125f, false, 1},
      {-1.0f, false, 1},
      {0.0f, true, 1},
      {NAN, false, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.delay << (c.fromOtherThread ? " (thread)" : ""));
    // Moves the clock on before queueing, so a delay counted from engine start instead of from the
    // call would come due too early.
    driver.Step(2);
    const float queuedAt = engine::Time::time();
    int ranAt = -1;
    int frame = 0;
    auto queue = [&] { MainThreadQueue::QueueOnMainThread([&] { ranAt = frame; }, c.delay); };
    if (c.fromOtherThread) {
      std::thread(queue).join();
    } else {
      queue();
    }
    // The counter is set before each step because the action copies it while the step runs.
    // Stopping once it has run keeps the clock at that frame for the check below, and the limit of
    // six leaves -1 for an action that is never run.
    for (frame = 1; frame <= 6 && ranAt < 0; ++frame) driver.Step();
    EXPECT_EQ(ranAt, c.frame);
    if (c.delay > 0) {
      EXPECT_GE(engine::Time::time(), queuedAt + c.delay);
    }
  }
}

TEST_F(MainThreadQueueTest, AnActionQueuedByAnActionWaitsAFrame) {
  MainThreadQueue::Current();
  std::vector<int64_t> frames;
  MainThreadQueue::QueueOnMainThread([&] {
    frames.push_back(engine::Time::frameCount());
    MainThreadQueue::QueueOnMainThread([&] { frames.push_back(engine::Time::frameCount()); });
  });
  // The outer action runs in the first frame and the inner in the second; the third shows that
  // neither repeats.
  driver.Step(3);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(MainThreadQueueTest, AThrowingActionIsLoggedAndItsNeighboursStillRun) {
  MainThreadQueue::Current();
  std::vector<std::string> ran;
  MainThreadQueue::QueueOnMainThread([&] { ran.push_back("before"); });
  MainThreadQueue::QueueOnMainThread([] { throw std::runtime_error("boom"); });
  // Something that isn't a std::exception has no message, so it is logged as "unknown error".
  MainThreadQueue::QueueOnMainThread([] { throw 7; });
  MainThreadQueue::QueueOnMainThread([&] { ran.push_back("after"); });
  MainThreadQueue::QueueOnMainThread([&] { ran.push_back("late"); }, -1);
  // Due after 0.1 s, within the one 0.125 s frame stepped below, so the delayed path's error
  // handling is tested in the same step.
  MainThreadQueue::QueueOnMainThread([] { throw std::runtime_error("late boom"); }, 0.1f);
  driver.Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "after", "late"}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Failed to run a queued action: boom",
                                               "Failed to run a queued action: unknown error",
                                               "Failed to run a queued action: late boom"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

// Plain TEST, because the engine has to end halfway through. The log capture is declared outside
// the inner block so that it outlives the engine and records the two refusals.
TEST(MainThreadQueueWithoutEngine, NothingIsQueuedAndTheQueueGoesWithItsEngine) {
  engine::ScopedLogCapture log;
  {
    engine::Engine e;
    engine::HeadlessDriver driver(e);
    MainThreadQueue* q = MainThreadQueue::Current();
    ASSERT_NE(q, nullptr);
    bool ran = false;
    MainThreadQueue::QueueOnMainThread([&] { ran = true; });
    driver.Step();
    EXPECT_TRUE(ran);
  }
  EXPECT_EQ(MainThreadQueue::Current(), nullptr);
  bool ran = false;
  MainThreadQueue::QueueOnMainThread([&] { ran = true; });
  MainThreadQueue::RunAsync([&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log->Contains("Failed to queue an action for the main thread: no engine runs"));
  EXPECT_TRUE(log->Contains("Failed to run a background action: no engine runs"));
}

TEST_F(MainThreadQueueTest, BackgroundRunsNeverExceedEightAtOnce) {
  MainThreadQueue::Current();
  std::mutex m;
  std::condition_variable changed;
  int running = 0, most = 0, finished = 0;
  std::latch gate(1);
  std::atomic<int> submitted{0};
  auto job = [&] {
    {
      std::lock_guard lock(m);
      most = std::max(most, ++running);
    }
    changed.notify_all();
    // Waits with the mutex released, so that the other jobs can count themselves in while this one
    // holds its slot.
    gate.wait();
    {
      std::lock_guard lock(m);
      --running;
      ++finished;
    }
    changed.notify_all();
  };
  // RunAsync blocks its caller when all slots are taken, so the twelve calls need their own
  // thread; the test thread must stay free to open the gate.
  std::thread producer([&] {
    for (int i = 0; i < 12; ++i) {
      MainThreadQueue::RunAsync(job);
      ++submitted;
    }
  });
  {
    std::unique_lock lock(m);
    // EXPECT and not ASSERT: after a timeout the test must still open the gate and join the
    // producer, since destroying a joinable std::thread ends the process.
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return running == 8; }));
  }
  // The ninth call waits for a slot while the eight hold theirs.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // At most eight, not exactly: a job can be running before the producer has counted the call that
  // started it.
  EXPECT_LE(submitted.load(), 8);
  {
    std::lock_guard lock(m);
    EXPECT_EQ(running, 8);
  }
  gate.count_down();
  {
    std::unique_lock lock(m);
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return finished == 12; }));
  }
  producer.join();
  EXPECT_EQ(submitted.load(), 12);
  EXPECT_EQ(most, 8);
}

TEST_F(MainThreadQueueTest, BackgroundErrorsAreSwallowedAndFreeTheirSlot) {
  MainThreadQueue::Current();
  std::latch done(MainThreadQueue::MaxThreads + 1);
  for (int i = 0; i < MainThreadQueue::MaxThreads + 1; ++i) {
    MainThreadQueue::RunAsync([&] {
      // Counted before the throw, as nothing after it would run.
      done.count_down();
      throw std::runtime_error("ignored");
    });
  }
  done.wait();  // the ninth ran, so a failed run gave its slot back
  // Unlike queued actions, whose errors are logged, background errors leave no line.
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
