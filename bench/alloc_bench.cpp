// Heap allocations in a steady frame: the demo scene (turning sprites, a line, particles, labels, a
// button) running in the window back end, and the battle's busiest trigger pass, counted by a
// replaced operator new. A steady frame creates and destroys no object, so the engine should
// allocate nothing in it; the counter "allocations/frame" is the figure, the frame time is beside
// it. RB_ALLOC_TRACE=1 prints where
// the first few counted allocations come from.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/DemoScene.h"
#include "bench/TriggerScene.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
std::atomic<int> g_traced{0};
bool g_trace = false;

void Count() {
  if (!g_counting.load(std::memory_order_relaxed)) return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_trace && g_traced.fetch_add(1) < 5) {
    g_counting = false;  // backtrace may allocate
    void* frames[32];
    const int n = backtrace(frames, 32);
    std::fprintf(stderr, "--- allocation in a steady frame:\n");
    backtrace_symbols_fd(frames, n, 2);
    g_counting = true;
  }
}

void* Allocate(std::size_t n) {
  Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
  Count();
  const std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Frames enough for every texture, glyph, kept copy and particle buffer to be made.
constexpr int kWarmFrames = 300;

template <class Frame>
void CountFrames(benchmark::State& state, Frame&& frame) {
  for (int i = 0; i < kWarmFrames; ++i) frame();
  g_trace = std::getenv("RB_ALLOC_TRACE") != nullptr;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) frame();
  g_counting = false;
  state.counters["allocations/frame"] =
      static_cast<double>(g_allocations) / static_cast<double>(state.iterations());
}

void Window(benchmark::State& state, bool headless, bool software) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Engine engine;
  RegisterDemoScene(engine);
  engine::SdlOptions options;
  options.headless = headless;
  options.software = software;
  options.fitDisplay = false;
  options.audio = false;
  engine::SdlApp app(engine, options);
  if (!app.Open()) {
    state.SkipWithError("no window (no DISPLAY for OpenGL?)");
    return;
  }
  engine.time().vSyncCount = 0;
  engine.time().targetFrameRate = 1000000;
  engine.LoadSceneNow("Demo");
  CountFrames(state, [&] { app.Frame(); });
}

void BM_DemoSteadyFrameSoftwareOffscreen(benchmark::State& state) { Window(state, true, true); }
BENCHMARK(BM_DemoSteadyFrameSoftwareOffscreen)->Unit(benchmark::kMillisecond);

void BM_DemoSteadyFrameOpenGL(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no DISPLAY: run under xvfb-run for the OpenGL frame");
    return;
  }
  Window(state, false, false);
}
BENCHMARK(BM_DemoSteadyFrameOpenGL)->Unit(benchmark::kMillisecond);

// The engine alone: the same scene stepped without drawing.
void BM_DemoSteadyFrameHeadless(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  RegisterDemoScene(engine);
  engine.LoadSceneNow("Demo");
  CountFrames(state, [&] { driver.Step(); });
}
BENCHMARK(BM_DemoSteadyFrameHeadless)->Unit(benchmark::kMicrosecond);

// The battle's busiest trigger pass with the weapon shape turning: pairs begin and end on every
// pass, but no object is made or destroyed.
void BM_TriggerPassTurningShape(benchmark::State& state) {
  engine::Engine engine;
  int64_t reports = 0;
  engine::Object* shape = bench::BuildTriggerScene(reports);
  auto& world = engine.Service<engine::PhysicsWorld2D>();
  float angle = 0;
  CountFrames(state, [&] {
    angle -= 5;
    shape->SetLocalRotation(angle);
    world.Step();
  });
  benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_TriggerPassTurningShape)->Unit(benchmark::kMicrosecond);

}  // namespace
