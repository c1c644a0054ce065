// The shell's game clock on a real SQLite settings file: one clock second, which saves the clock's
// record and flushes stored settings, against a bare SetString + Save of the same text. The
// clock's figure reads as a ratio to the bare one of the same run; the commit dominates both, so
// the minimum of the repetitions (--benchmark_repetitions) is the steadiest figure on a shared
// machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "engine/storage/SqliteSettings.h"
#include "shell/framework/SDataManager.h"
#include "shell/framework/SDateManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/sdk/Sdk.h"

namespace {

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

constexpr int64_t kT0 = 1700000000;

// An engine over a settings file of its own, half-second frames, a device clock at kT0.
struct ClockWorld {
  explicit ClockWorld(const std::string& name)
      : folder(std::filesystem::temp_directory_path() /
               ("rb_clock_bench_" + std::to_string(getpid()) + "_" + name)) {
    std::filesystem::create_directories(folder);
    engine::SetSettings(std::make_unique<engine::SqliteSettings>("bench", folder));
    engine::Clock::SetCurrent(
        std::make_unique<engine::ManualClock>(engine::Clock::TimePoint(std::chrono::seconds(kT0))));
    engine::Time::SetMaximumDeltaTime(1);
  }
  ~ClockWorld() {
    engine::SetSettings(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  engine::Engine engine;
  engine::HeadlessDriver driver{engine, 0.5};
  std::filesystem::path folder;
};

std::string RecordText(int64_t time, int64_t playTime) {
  SDateManager::GameTimeData d;
  d.time = time;
  d.createTime = kT0;
  d.playTime = playTime;
  return engine::Base64::Encode(SDateManager::ToStoredText(d));
}

// Reference: the record's stored text written and made durable, two texts in turn.
void BM_BareSetStringAndSave(benchmark::State& state) {
  ClockWorld world("bare");
  const std::string texts[2] = {RecordText(kT0 + 1, 0), RecordText(kT0 + 2, 1)};
  engine::StoredSettings& settings = engine::Settings();
  int i = 0;
  for (auto _ : state) {
    settings.SetString(SDateManager::kSaveKey, texts[i ^= 1]);
    if (!settings.Save()) state.SkipWithError("Save failed");
  }
}
BENCHMARK(BM_BareSetStringAndSave)->ComputeStatistics("min", Min);

// The clock running on a trusted time: two half-second steps make a clock second (play time,
// the time, the request schedule, the record saved), then the saved data's step flushes.
void BM_ClockSecondSavedAndFlushed(benchmark::State& state) {
  sdk::Sdk::ResetForTest();
  {
    ClockWorld world("clock");
    SPlayer::instance().CheckInit();
    world.driver.Step(2);  // the first answer: the clock runs
    SDateManager& clock = SDateManager::instance();
    SDataManager& data = SDataManager::instance();
    if (!clock.requestTimeOk()) state.SkipWithError("the clock has no trusted time");
    const int64_t start = clock.curTime();
    for (auto _ : state) {
      clock.Update();  // each step counts the last frame's half second
      clock.Update();
      data.Update();
    }
    if (clock.curTime() - start != static_cast<int64_t>(state.iterations()))
      state.SkipWithError("not one clock second per iteration");
    if (data.needFlushData()) state.SkipWithError("a flush was left pending");
  }
  sdk::Sdk::ResetForTest();
}
BENCHMARK(BM_ClockSecondSavedAndFlushed)->ComputeStatistics("min", Min);

}  // namespace
