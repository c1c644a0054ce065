// The log from several threads at once, as platform callbacks and worker threads write it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

TEST(LogThreads, LinesFromSeveralThreadsAtOnceAllLandWhole) {
  engine::ScopedLogCapture capture;
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i)
        engine::Log::Warning("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  // The main thread reads and writes meanwhile.
  for (int i = 0; i < kLines; ++i) {
    engine::Log::Info("main " + std::to_string(i));
    (void)capture->Count(engine::LogLevel::Warning);
  }
  for (std::thread& w : writers) w.join();
  EXPECT_EQ(capture->Count(engine::LogLevel::Warning), static_cast<size_t>(kThreads * kLines));
  EXPECT_EQ(capture->Count(engine::LogLevel::Info), static_cast<size_t>(kLines));
  EXPECT_TRUE(capture->Contains("thread 3 line 499"));
  EXPECT_TRUE(capture->Contains("main 499"));
}
