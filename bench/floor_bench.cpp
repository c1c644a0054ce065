// The engine against a floor, one measure per row of the frame-cost table, each printed as a
// ratio to a reference measured in the same run:
//   - against a bare SDL2 program (bench/floor/, its own window, the same 300 sprites of the same
//     100 pictures and the same 100 labels): the first presented frame of a fresh process
//     (OpenGL and the software renderer), the per-frame cost (300 sprites on OpenGL; 300 sprites
//     and 100 labels on the software renderer) and the peak memory of a process (software);
//   - against the same work at a smaller size: a scene switch of 30,000 roots against 3,000 (per
//     root), destroying 100 roots a frame with 100,000 alive against 1,000 alive (per destroy);
//   - a headless frame with a static UI of 2,500 widgets against the same frame laid out.
// The engine's processes open audio and link what the game program links; the rows "as the game
// starts" also start them the way it does (its settings store and HTTP client before the window).
// Run it under X (xvfb-run -a -s "-screen 0 1280x1280x24"); without DISPLAY it starts its own
// Xvfb. The children it starts inherit the environment (SDL_AUDIODRIVER included: leave it unset
// to measure the machine's own audio device). The table at the end is markdown, with the load.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/floor/BareFloor.h"
#include "bench/floor/FloorScene.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/SdlTextures.h"
#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SqliteSettings.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/OwnXServer.h"

extern char** environ;

namespace {

using namespace floor_scene;

std::string g_self;  // this program, for its child runs
std::string g_pictures;
std::string g_font;

double NowSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// --- the engine's side of the scene --------------------------------------------------------

void BuildScene(bool labels) {
  using namespace engine;
  Object* cam = Object::Create("Main Camera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(kOrthographicSize);
  for (int i = 0; i < kSprites; ++i) {
    Object* o = Object::Create("Sprite");
    o->SetLocalPosition({SpriteX(i), SpriteY(i), 0});
    o->SetLocalRotation(SpriteRotation(i));
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(SpritePath(i));
    s->SetSortingOrder(SpriteOrder(i));
    s->SetFlipX(SpriteFlipX(i));
  }
  if (!labels) return;
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform::Of(*canvas);
  for (int i = 0; i < kLabels; ++i) {
    auto* rt = RectTransform::Create("Label", canvas);
    rt->SetSizeDelta({kLabelWidth, kLabelHeight});
    rt->SetAnchoredPosition({LabelX(i), LabelY(i)});
    auto* label = rt->gameObject().AddComponent<Label>();
    label->SetText("Score <color=#ffd54a>" + LabelNumber(i) +
                   "</color> <sprite=" + std::to_string(kLabelSprite) + ">");
    label->SetFontSize(kLabelFontSize);
    if (LabelOutlined(i)) label->SetFontMaterial("Bench - Outline");
  }
}

// The engine's window on the scene, unpaced.
struct EngineWindow {
  engine::Engine engine;
  std::unique_ptr<engine::SdlApp> app;

  bool Open(bool software, bool labels, bool audio) {
    engine.RegisterScene("Floor", [labels] { BuildScene(labels); });
    engine.time().vSyncCount = 0;
    engine.time().targetFrameRate = 1000000;
    engine::SdlOptions options;
    options.windowWidth = kWindowWidth;
    options.windowHeight = kWindowHeight;
    options.fitDisplay = false;
    options.software = software;
    options.audio = audio;
    app = std::make_unique<engine::SdlApp>(engine, options);
    if (!app->Open()) return false;
    engine.LoadSceneNow("Floor");
    return true;
  }
};

// --- child processes -----------------------------------------------------------------------

// The engine's side as a process of its own (what the bare program is for the floor), audio on.
// asGame: started the way the game program starts, its settings store and HTTP client first.
int RunEngineChild(bool software, bool labels, bool asGame, int reportFd, int frames) {
  EngineWindow w;
  if (asGame) {
    const std::string data = g_pictures.empty() ? "/tmp" : g_pictures;
    engine::SetSettings(std::make_unique<engine::SqliteSettings>("rb-floor", data));
    engine::AttachHttpToFrameLoop(w.engine);
  }
  if (!w.Open(software, labels, /*audio=*/true)) return 1;
  for (int f = 0; f < frames; ++f) {
    w.app->Frame();
    if (f == 0 && reportFd >= 0) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const std::string line =
          std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) + "\n";
      if (write(reportFd, line.data(), line.size()) < 0) return 1;
      close(reportFd);
    }
  }
  w.app.reset();
  if (asGame) engine::SetSettings(nullptr);
  return 0;
}

struct ChildRun {
  bool ok = false;
  double firstFrameSeconds = 0;  // from the spawn to the first present's return
  double peakMiB = 0;
};

ChildRun Spawn(std::vector<std::string> args) {
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  args.push_back("--report-fd");
  args.push_back(std::to_string(fds[1]));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const double start = NowSeconds();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string reported;
  char buf[64];
  for (ssize_t n; spawned == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;)
    reported.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return run;
  if (reported.empty()) return run;
  run.firstFrameSeconds = static_cast<double>(std::stoll(reported)) * 1e-9 - start;
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  run.ok = true;
  return run;
}

std::vector<std::string> BareArgs(bool software, bool labels, int frames) {
  std::vector<std::string> a{
      RB_SDL_FLOOR_PROGRAM, "--pictures",          g_pictures, "--font", g_font,
      "--frames",           std::to_string(frames)};
  if (software) a.push_back("--software");
  if (labels) a.push_back("--labels");
  return a;
}

std::vector<std::string> EngineArgs(bool software, bool labels, bool asGame, int frames) {
  std::vector<std::string> a{g_self,   "--child-engine", "--frames", std::to_string(frames),
                             "--data", g_pictures};
  if (software) a.push_back("--software");
  if (labels) a.push_back("--labels");
  if (asGame) a.push_back("--as-game");
  return a;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Pairs of runs, bare and engine in turn, so a change in the machine's load hits both; medians,
// so one run slowed by another process does not count for much.
void ChildPairs(benchmark::State& state, bool software, bool labels, int frames, bool memory,
                bool asGame = false) {
  std::vector<double> bare, eng;
  for (auto _ : state) {
    const ChildRun b = Spawn(BareArgs(software, labels, frames));
    const ChildRun e = Spawn(EngineArgs(software, labels, asGame, frames));
    if (!b.ok || !e.ok) {
      state.SkipWithError(b.ok ? "the engine's child failed" : "the bare program failed");
      return;
    }
    bare.push_back(memory ? b.peakMiB : b.firstFrameSeconds * 1000);
    eng.push_back(memory ? e.peakMiB : e.firstFrameSeconds * 1000);
    state.SetIterationTime(e.firstFrameSeconds);
  }
  if (bare.empty()) return;
  state.counters["bare"] = Median(bare);
  state.counters["engine"] = Median(eng);
  state.counters["ratio"] = Median(eng) / Median(bare);
}

void BM_FirstPresentedFrameOpenGL(benchmark::State& state) {
  ChildPairs(state, false, false, 1, false);
}
BENCHMARK(BM_FirstPresentedFrameOpenGL)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FirstPresentedFrameSoftware(benchmark::State& state) {
  ChildPairs(state, true, false, 1, false);
}
BENCHMARK(BM_FirstPresentedFrameSoftware)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PeakMemorySoftware300Sprites100Labels(benchmark::State& state) {
  ChildPairs(state, true, true, 120, true);
}
BENCHMARK(BM_PeakMemorySoftware300Sprites100Labels)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same three with the engine's process started as the game program is (its settings store and
// HTTP client, hence SQLite, libcurl and OpenSSL, before the window).
void BM_AsGameFirstPresentedFrameOpenGL(benchmark::State& state) {
  ChildPairs(state, false, false, 1, false, true);
}
BENCHMARK(BM_AsGameFirstPresentedFrameOpenGL)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_AsGameFirstPresentedFrameSoftware(benchmark::State& state) {
  ChildPairs(state, true, false, 1, false, true);
}
BENCHMARK(BM_AsGameFirstPresentedFrameSoftware)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_AsGamePeakMemorySoftware300Sprites100Labels(benchmark::State& state) {
  ChildPairs(state, true, true, 120, true, true);
}
BENCHMARK(BM_AsGamePeakMemorySoftware300Sprites100Labels)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- frames in this process ----------------------------------------------------------------

// Both windows open side by side (an overlapped window would be cheaper to show), frames in turn.
void FramePairs(benchmark::State& state, bool software, bool labels) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  EngineWindow w;
  if (!w.Open(software, labels, /*audio=*/false)) {
    state.SkipWithError("no window for the engine (no DISPLAY?)");
    return;
  }
  BareFloor bare;
  std::string error;
  if (!bare.Open(software, labels, g_pictures, g_font, error)) {
    state.SkipWithError(("no window for the bare program: " + error).c_str());
    return;
  }
  // The engine's window first (id 1), the floor's second: engine left, floor right.
  if (SDL_Window* first = SDL_GetWindowFromID(1)) SDL_SetWindowPosition(first, 0, 0);
  if (SDL_Window* second = SDL_GetWindowFromID(2)) SDL_SetWindowPosition(second, 700, 0);
  for (int i = 0; i < 10; ++i) {  // every texture and glyph made, every cache warm
    w.app->Frame();
    bare.Frame();
  }
  double bareTime = 0, engineTime = 0;
  for (auto _ : state) {
    const double t0 = NowSeconds();
    bare.Frame();
    const double t1 = NowSeconds();
    w.app->Frame();
    const double t2 = NowSeconds();
    bareTime += t1 - t0;
    engineTime += t2 - t1;
    state.SetIterationTime(t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare"] = bareTime / n * 1000;
  state.counters["engine"] = engineTime / n * 1000;
  state.counters["ratio"] = engineTime / bareTime;
  bare.Close();
}

void BM_Frame300SpritesOpenGL(benchmark::State& state) { FramePairs(state, false, false); }
BENCHMARK(BM_Frame300SpritesOpenGL)->MinTime(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Frame300Sprites100LabelsSoftware(benchmark::State& state) { FramePairs(state, true, true); }
BENCHMARK(BM_Frame300Sprites100LabelsSoftware)
    ->MinTime(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- engine work against a smaller size of itself ------------------------------------------

struct Idle final : engine::Component {};

// Switching a scene of n roots (each with a component) to a fresh one of n roots.
double SceneSwitchSeconds(int roots, int repeats) {
  engine::Engine e;
  e.RegisterScene("Roots", [roots] {
    for (int i = 0; i < roots; ++i) engine::Object::Create("r")->AddComponent<Idle>();
  });
  e.LoadSceneNow("Roots");
  const double start = NowSeconds();
  for (int i = 0; i < repeats; ++i) e.LoadSceneNow("Roots");
  return (NowSeconds() - start) / repeats;
}

void BM_SceneSwitch30000Roots(benchmark::State& state) {
  double big = 0, small = 0;
  for (auto _ : state) {
    small += SceneSwitchSeconds(3000, 10);
    const double t = SceneSwitchSeconds(30000, 1);
    big += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine"] = big / n * 1000;
  state.counters["bare"] = small / n * 1000 * 10;  // 3,000 roots, scaled to 30,000 if linear
  state.counters["ratio"] = big / (small * 10);
}
BENCHMARK(BM_SceneSwitch30000Roots)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Frames that destroy the 100 oldest roots and make 100 new ones, with `alive` roots in all.
double DestroySeconds(int alive, int frames) {
  engine::Engine e;
  engine::HeadlessDriver d(e);
  std::deque<engine::Object*> objects;
  for (int i = 0; i < alive; ++i) objects.push_back(engine::Object::Create("o"));
  d.Step();
  const double start = NowSeconds();
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < 100; ++i) {
      engine::Object::Destroy(objects.front());
      objects.pop_front();
      objects.push_back(engine::Object::Create("o"));
    }
    d.Step();
  }
  return (NowSeconds() - start) / frames;
}

void BM_Destroy100AFrameWith100000Alive(benchmark::State& state) {
  double big = 0, small = 0;
  for (auto _ : state) {
    small += DestroySeconds(1000, 100);
    const double t = DestroySeconds(100000, 100);
    big += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine"] = big / n * 1000;
  state.counters["bare"] = small / n * 1000;
  state.counters["ratio"] = big / small;
}
BENCHMARK(BM_Destroy100AFrameWith100000Alive)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 10 fitted lists of 125 rows, each row a button image with a label: 2,500 widgets.
void BuildWidgets() {
  using namespace engine;
  Object* root = Object::Create("Canvas");
  root->AddComponent<Canvas>();
  for (int p = 0; p < 10; ++p) {
    auto* panel = RectTransform::Create("Panel" + std::to_string(p), root);
    panel->SetAnchors({p / 10.0f, 1}, {(p + 1) / 10.0f, 1});
    panel->SetPivot({0.5f, 1});
    panel->SetSizeDelta({0, 0});
    panel->gameObject().AddComponent<VerticalLayoutGroup>()->childControlWidth = true;
    for (int r = 0; r < 125; ++r) {
      auto* row = RectTransform::Create("Row" + std::to_string(r), &panel->gameObject());
      row->SetSizeDelta({0, 14});
      row->gameObject().AddComponent<Image>();
      row->gameObject().AddComponent<Button>();
      auto* textRt = RectTransform::Create("Text", &row->gameObject());
      textRt->Stretch();
      auto* label = textRt->gameObject().AddComponent<Label>();
      label->SetText("Row <color=red>" + std::to_string(r) + "</color> <sprite=3>");
      label->SetRaycastTarget(false);
    }
  }
}

// Today's engine lays out whenever asked; one with dirty tracking only when marked.
template <class Ui>
void MarkDirty(Ui& ui) {
  if constexpr (requires { ui.MarkLayoutDirty(); }) ui.MarkLayoutDirty();
}

double UiFrameSeconds(bool relayout, int frames) {
  engine::Engine e;
  engine::HeadlessDriver d(e);
  BuildWidgets();
  d.Step(3);
  auto& ui = engine::UiEventSystem::Get();
  const double start = NowSeconds();
  for (int f = 0; f < frames; ++f) {
    if (relayout) MarkDirty(ui);
    d.Step();
  }
  return (NowSeconds() - start) / frames;
}

void BM_HeadlessFrameStaticUi2500Widgets(benchmark::State& state) {
  double still = 0, laid = 0;
  for (auto _ : state) {
    laid += UiFrameSeconds(true, 200);
    const double t = UiFrameSeconds(false, 200);
    still += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine"] = still / n * 1e6;
  state.counters["bare"] = laid / n * 1e6;
  state.counters["ratio"] = still / laid;
}
BENCHMARK(BM_HeadlessFrameStaticUi2500Widgets)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// --- the table -----------------------------------------------------------------------------

struct Row {
  const char* benchmark;
  const char* measure;
  const char* unit;
  const char* reference;
  const char* goal;
};
// clang-format off
constexpr Row kRows[] = {
    {"BM_FirstPresentedFrameOpenGL", "first presented frame, OpenGL", "ms", "bare SDL2 program", "at most 1.3x"},
    {"BM_FirstPresentedFrameSoftware", "first presented frame, --software", "ms", "bare SDL2 program", "at most 1.3x"},
    {"BM_Frame300SpritesOpenGL", "300 sprites, OpenGL, per frame", "ms", "bare SDL2 program", "at most 1.3x"},
    {"BM_Frame300Sprites100LabelsSoftware", "300 sprites + 100 labels, software, per frame", "ms", "bare SDL2 program", "at most 1x"},
    {"BM_PeakMemorySoftware300Sprites100Labels", "peak memory, --software", "MiB", "bare SDL2 program", "at most 2x"},
    {"BM_SceneSwitch30000Roots", "scene switch with 30,000 roots", "ms", "3,000 roots x 10", "linear: 1x"},
    {"BM_Destroy100AFrameWith100000Alive", "destroying 100 a frame, 100,000 alive", "ms", "1,000 alive", "constant: 1x"},
    {"BM_HeadlessFrameStaticUi2500Widgets", "headless frame, static UI of 2,500 widgets", "us", "laid out every frame", "under 100 us"},
    {"BM_AsGameFirstPresentedFrameOpenGL", "as the game starts: first presented frame, OpenGL", "ms", "bare SDL2 program", "(at most 1.3x)"},
    {"BM_AsGameFirstPresentedFrameSoftware", "as the game starts: first presented frame, --software", "ms", "bare SDL2 program", "(at most 1.3x)"},
    {"BM_AsGamePeakMemorySoftware300Sprites100Labels", "as the game starts: peak memory, --software", "MiB", "bare SDL2 program", "(at most 2x)"},
};
// clang-format on

std::string LoadAverage() {
  std::string out;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    char buf[128] = {};
    if (std::fgets(buf, sizeof buf, f)) out = buf;
    std::fclose(f);
  }
  // The first three fields: the load over 1, 5 and 15 minutes.
  size_t cut = 0;
  for (int spaces = 0; cut < out.size() && spaces < 3; ++cut)
    if (out[cut] == ' ') ++spaces;
  return out.substr(0, cut ? cut - 1 : 0);
}

class TableReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      auto get = [&](const char* k) {
        auto it = r.counters.find(k);
        return it == r.counters.end() ? 0.0 : static_cast<double>(it->second);
      };
      results_[r.benchmark_name()] = {get("engine"), get("bare"), get("ratio")};
    }
  }
  // The table as markdown, with the machine's load, for a report.
  void PrintTable() const {
    std::printf("\n| measure | engine | reference | ratio | goal |\n|---|---|---|---|---|\n");
    for (const Row& row : kRows) {
      const std::string prefix = row.benchmark;
      const Result* found = nullptr;
      for (const auto& [name, result] : results_)
        if (name.rfind(prefix, 0) == 0) found = &result;
      if (!found) {
        std::printf("| %s | (not run) | | | %s |\n", row.measure, row.goal);
        continue;
      }
      std::printf("| %s | %.2f %s | %.2f %s (%s) | %.2fx | %s |\n", row.measure, found->engine,
                  row.unit, found->reference, row.unit, row.reference, found->ratio, row.goal);
    }
    std::printf("\nload average (1, 5, 15 min): %s\n", LoadAverage().c_str());
  }

 private:
  struct Result {
    double engine, reference, ratio;
  };
  std::map<std::string, Result> results_;
};

// The generated pictures of the scene as BMP files for the bare program: the same pixels the
// engine makes for itself.
bool WritePictures(const std::string& folder) {
  engine::SdlFonts fonts;
  if (!fonts.Open()) return false;
  std::vector<std::string> paths;
  for (int i = 0; i < kSprites; ++i) paths.push_back(SpritePath(i));
  paths.push_back(std::string(kLabelSpriteAtlas) + "/" + std::to_string(kLabelSprite));
  for (const std::string& path : paths) {
    SDL_Surface* s = engine::SdlTextures::Generate(engine::SpriteCatalogue::Describe(path), &fonts);
    if (!s) return false;
    const bool ok = SDL_SaveBMP(s, PictureFile(folder, path).c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  g_self = argv[0];
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--child-engine") {
    bool software = false, labels = false, asGame = false;
    int fd = -1, frames = 1;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--software") software = true;
      if (args[i] == "--labels") labels = true;
      if (args[i] == "--as-game") asGame = true;
      if (args[i] == "--report-fd" && i + 1 < args.size()) fd = std::stoi(args[++i]);
      if (args[i] == "--frames" && i + 1 < args.size()) frames = std::stoi(args[++i]);
      if (args[i] == "--data" && i + 1 < args.size()) g_pictures = args[++i];
    }
    return RunEngineChild(software, labels, asGame, fd, frames);
  }

  benchmark::Initialize(&argc, argv);
  engine::OwnXServer x;
  if (const char* d = std::getenv("DISPLAY"); !d || !*d) {
    std::string error;
    if (!x.Start(error)) std::fprintf(stderr, "%s\n", error.c_str());
  }
  char folder[] = "/tmp/rb-floor-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  g_pictures = folder;
  g_font = engine::FontDirectory() + "/" + engine::FontFileFor("");
  if (!WritePictures(g_pictures)) {
    std::fprintf(stderr, "could not write the pictures for the bare program\n");
    return 1;
  }
  TableReporter reporter;
  std::printf("load average at the start (1, 5, 15 min): %s\n", LoadAverage().c_str());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  std::filesystem::remove_all(g_pictures);
  return 0;
}
