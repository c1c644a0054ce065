#include "engine/backend/sdl/SdlApp.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/ImageLibrary.h"
#include "engine/backend/sdl/InputScript.h"
#include "engine/backend/sdl/MixerAudioBackend.h"
#include "engine/backend/sdl/SceneDrawer.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/backend/sdl/SdlScreen.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/SdlTextures.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

// SDL keeps one D-Bus connection for the life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace engine {
namespace {

// Collects what SDL_image writes. Its own file writer goes through buffered stdio and ignores
// the result of the close, so a full disk would pass for success.
SDL_RWops* MemoryWriter(std::vector<uint8_t>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

// Writes the whole file, checking every write, the flush to disk and the close; empty when all
// went well, else why not. A file left half written is removed.
std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  int error = 0;
  for (size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<size_t>(n);
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (error == 0 && regular && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return {};
  if (regular) ::unlink(path.c_str());
  return std::strerror(error);
}

}  // namespace

struct SdlApp::Impl final : InputScriptHost {
  Engine& engine;
  SdlOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool sdlUp = false;
  bool softwareRenderer = false;

  FramePacer pacer;
  uint64_t lastFrameStart = 0;
  double counterFrequency = 1;
  int framesRun = 0;
  int exitCode = 0;
  bool screenshotDone = false;

  // Application state as last reported to the engine.
  bool minimised = false;
  bool focused = true;
  int appliedVSync = -1;
  int appliedNeverSleep = -1;

  SdlFonts fonts;
  MixerAudioBackend* mixer = nullptr;  // owned by the engine's AudioSystem
  std::unique_ptr<SdlTextures> textures;
  std::unique_ptr<SceneDrawer> drawer;
  Vec2 uiWindow{-1, -1};
  bool textInput = false;

  // The primary pointer: the mouse, or the first finger down until it lifts.
  bool mouseHeld = false;
  SDL_FingerID finger = 0;
  bool fingerHeld = false;

  // --input-script: the scripted player, and the screenshot it asked of the frame being made.
  std::unique_ptr<InputScript> script;
  std::string scriptShot;

  Impl(Engine& e, SdlOptions o) : engine(e), options(std::move(o)) {}

  double Now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / counterFrequency; }

  Vec2 OutputSize() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  Vec2 WindowSize() const {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  // Every pointer event goes through here.
  Vec2 ToDesign(float windowX, float windowY) const {
    return WindowPointToDesign({windowX, windowY}, WindowSize(), OutputSize());
  }

  bool Open();
  void Close();
  void PumpEvents();
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void SetMinimised(bool m);
  void SetFocused(bool f);
  void ReleasePointer();
  void ApplyTimeSettings();
  int RefreshRate() const;
  void Draw();
  void SyncUi();
  bool SaveScreenshot(const std::string& path);
  void FinishScreenshot(bool redraw);
  void SleepFor(double seconds) const;
  bool Frame();
  void RunScript();

  // The scripted player's hands: its pointer and keys go into SDL's queue, as a player's do.
  bool Find(std::string_view path, Vec2& center) override;
  void PointerDown(Vec2 design) override { PushButton(SDL_MOUSEBUTTONDOWN, design); }
  void PointerMove(Vec2 design) override;
  void PointerUp(Vec2 design) override { PushButton(SDL_MOUSEBUTTONUP, design); }
  void KeyDown(int32_t key) override { PushKey(SDL_KEYDOWN, key); }
  void KeyUp(int32_t key) override { PushKey(SDL_KEYUP, key); }
  void Screenshot(const std::string& file) override { scriptShot = file; }
  SDL_Point DesignToWindow(Vec2 design) const;
  void PushButton(Uint32 type, Vec2 design);
  void PushKey(Uint32 type, int32_t key);
};

bool SdlApp::Impl::Find(std::string_view path, Vec2& center) {
  Object* o = Object::FindActive(path);
  auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
  if (!rt) return false;
  UiEventSystem::Get().UpdateLayout();
  if (!rt->isLaidOut()) return false;
  center = rt->canvasMatrix().Apply(rt->rect().center());
  return true;
}

// Design pixels to the window's points, the inverse of ToDesign.
SDL_Point SdlApp::Impl::DesignToWindow(Vec2 design) const {
  const Vec2 out = OutputSize();
  const Vec2 pixel = Letterbox::Fit(out.x, out.y).DesignToPixel(design);
  const Vec2 size = WindowSize();
  const float kx = out.x > 0 ? size.x / out.x : 1, ky = out.y > 0 ? size.y / out.y : 1;
  return {static_cast<int>(std::lround(pixel.x * kx)), static_cast<int>(std::lround(pixel.y * ky))};
}

void SdlApp::Impl::PushButton(Uint32 type, Vec2 design) {
  const SDL_Point p = DesignToWindow(design);
  SDL_Event ev{};
  ev.type = type;
  ev.button.windowID = window ? SDL_GetWindowID(window) : 0;
  ev.button.which = 0;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.button.clicks = 1;
  ev.button.x = p.x;
  ev.button.y = p.y;
  SDL_PushEvent(&ev);
}

void SdlApp::Impl::PointerMove(Vec2 design) {
  const SDL_Point p = DesignToWindow(design);
  SDL_Event ev{};
  ev.type = SDL_MOUSEMOTION;
  ev.motion.windowID = window ? SDL_GetWindowID(window) : 0;
  ev.motion.which = 0;
  ev.motion.state = SDL_BUTTON_LMASK;
  ev.motion.x = p.x;
  ev.motion.y = p.y;
  SDL_PushEvent(&ev);
}

void SdlApp::Impl::PushKey(Uint32 type, int32_t key) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.windowID = window ? SDL_GetWindowID(window) : 0;
  ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.sym = key;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&ev);
}

// The script acts on what the previous frame left; what it pushes is read by this frame.
void SdlApp::Impl::RunScript() {
  if (!script) return;
  switch (script->Step(engine.time().unscaledTime, *this)) {
    case InputScript::Status::Running:
      break;
    case InputScript::Status::Finished:
      Log::Info("Input script done");
      engine.RequestQuit();
      break;
    case InputScript::Status::Failed:
      Log::Error(script->error());
      exitCode = 1;
      engine.RequestQuit();
      break;
  }
}

bool SdlApp::Impl::Open() {
  if (options.headless) {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // An offscreen window has no GPU surface to present to; the software renderer draws into
    // the window's own pixels, which the screenshot reads.
    options.software = true;
  }
  // The software renderer writes straight into the window's pixels instead of going through a
  // GL texture, so --software loads no GL driver at all.
  if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Sprites and text are drawn scaled by the letterbox: filter them smoothly.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Touches arrive as finger events; the mouse events SDL makes from them would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The back key reaches us as SDLK_AC_BACK instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error(std::string("Failed to start SDL 'video': ") + SDL_GetError());
    return false;
  }
  sdlUp = true;
  counterFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // The audio device is tried while the window and renderer open; without one it stays silent,
  // which is no reason to stop.
  std::unique_ptr<MixerAudioBackend> audio;
  if (options.audio) {
    audio = std::make_unique<MixerAudioBackend>();
    audio->OpenInBackground();
  }

  int w = options.windowWidth, h = options.windowHeight;
  if (!options.headless && options.fitDisplay) {
    // Shrink the default window to fit a small screen, keeping the portrait shape.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 0.9) {
      const double k = usable.h * 0.9 / h;
      w = std::max(1, static_cast<int>(w * k));
      h = std::max(1, static_cast<int>(h * k));
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            w, h, flags);
  if (!window) {
    Log::Error("Failed to create window '" + options.title + "': " + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window, 90, 160);
  Screen::SetBackend(std::make_unique<SdlScreen>(window));

  const bool vsync = engine.time().vSyncCount > 0;
  if (!options.software) {
    renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer)
      Log::Warning(std::string("Failed to create renderer 'accelerated': ") + SDL_GetError() +
                   "; using the software renderer");
  }
  if (!renderer) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    softwareRenderer = true;
  }
  if (!renderer) {
    Log::Error(std::string("Failed to create renderer 'software': ") + SDL_GetError());
    return false;
  }
  appliedVSync = vsync ? 1 : 0;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // Text input (and an on-screen keyboard) only while an input field has the focus.
  SDL_StopTextInput();

  // Labels lay out with the same font measures that draw them.
  if (fonts.Open()) UiEventSystem::Get().SetFontMetrics(std::make_unique<TtfFontMetrics>(fonts));
  textures = std::make_unique<SdlTextures>(renderer, fonts, /*atlases=*/!softwareRenderer);
  drawer = std::make_unique<SceneDrawer>(renderer, fonts, *textures);

  if (audio) {
    mixer = audio.get();
    AudioSystem::Get().SetBackend(std::move(audio));
  }
  return true;
}

void SdlApp::Impl::Close() {
  // The engine outlives this back end: hand its services back plain stand-ins before the
  // fonts they point into go away.
  if (auto* ui = engine.FindService<UiEventSystem>())
    ui->SetFontMetrics(std::make_unique<ApproximateFontMetrics>());
  if (mixer)
    if (auto* audio = engine.FindService<AudioSystem>())
      audio->SetBackend(std::make_unique<NullAudioBackend>());
  mixer = nullptr;
  drawer.reset();
  textures.reset();
  fonts.DropTextures();
  if (renderer) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
  if (window) {
    Screen::SetBackend(nullptr);
    SDL_DestroyWindow(window);
  }
  window = nullptr;
  if (sdlUp) SDL_Quit();
  sdlUp = false;
}

void SdlApp::Impl::SetMinimised(bool m) {
  if (m == minimised) return;
  minimised = m;
  if (m) ReleasePointer();
  if (mixer) mixer->SetApplicationPaused(minimised || !focused);
  engine.SetPaused(m);
  pacer.Reset();
}

void SdlApp::Impl::SetFocused(bool f) {
  if (f == focused) return;
  focused = f;
  // A press that loses its window never sees its release; end it here so nothing stays held.
  if (!f) ReleasePointer();
  if (mixer) mixer->SetApplicationPaused(minimised || !focused);
  engine.SetFocused(f);
}

void SdlApp::Impl::ReleasePointer() {
  if (!mouseHeld && !fingerHeld) return;
  mouseHeld = fingerHeld = false;
  Input::FeedPointerUp(Input::mousePosition());
}

void SdlApp::Impl::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      SetMinimised(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
      SetMinimised(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocused(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      engine.RequestQuit();
      break;
    default:
      break;
  }
}

void SdlApp::Impl::PumpEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        engine.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetMinimised(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetMinimised(false);
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(ev.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
            fingerHeld)
          break;
        mouseHeld = true;
        Input::FeedPointerDown(
            ToDesign(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerHeld) break;
        Input::FeedPointerMove(
            ToDesign(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
            !mouseHeld)
          break;
        mouseHeld = false;
        Input::FeedPointerUp(
            ToDesign(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const Vec2 size = WindowSize();
        const Vec2 p = ToDesign(ev.tfinger.x * size.x, ev.tfinger.y * size.y);
        if (ev.type == SDL_FINGERDOWN) {
          if (fingerHeld || mouseHeld) break;  // only the primary pointer is tracked
          fingerHeld = true;
          finger = ev.tfinger.fingerId;
          Input::FeedPointerDown(p);
        } else if (fingerHeld && ev.tfinger.fingerId == finger) {
          if (ev.type == SDL_FINGERMOTION) {
            Input::FeedPointerMove(p);
          } else {
            fingerHeld = false;
            Input::FeedPointerUp(p);
          }
        }
        break;
      }
      case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (Key k = KeyFromSdl(ev.key.keysym.sym); k != Key::Unknown) Input::FeedKeyDown(k);
        break;
      case SDL_KEYUP:
        if (Key k = KeyFromSdl(ev.key.keysym.sym); k != Key::Unknown) Input::FeedKeyUp(k);
        break;
      case SDL_TEXTINPUT:
        Input::FeedText(ev.text.text);
        break;
      case SDL_RENDER_DEVICE_RESET:
        // Every texture is gone with the device; they are made again on use.
        if (textures) textures->Clear();
        fonts.DropTextures();
        break;
      default:
        break;
    }
  }
}

int SdlApp::Impl::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

// The game changes these at any time (the shell sets 60 fps and a screen that never sleeps,
// the game switches vertical sync off); they take effect at the next frame.
void SdlApp::Impl::ApplyTimeSettings() {
  const TimeState& t = engine.time();
  const int vsync = t.vSyncCount > 0 ? 1 : 0;
  if (vsync != appliedVSync) {
    if (SDL_RenderSetVSync(renderer, vsync) != 0)
      Log::Warning(std::string("Failed to set vertical sync '") + (vsync ? "on" : "off") +
                   "': " + SDL_GetError());
    appliedVSync = vsync;
  }
  const int never = t.neverSleep ? 1 : 0;
  if (never != appliedNeverSleep) {
    // SDL keeps the screen awake by default while video runs; honour the game's choice both ways.
    if (never)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
    appliedNeverSleep = never;
  }
}

void SdlApp::Impl::Draw() {
  const Vec2 out = OutputSize();
  const Letterbox box = Letterbox::Fit(out.x, out.y);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Rect area{static_cast<int>(box.x), static_cast<int>(box.y),
                static_cast<int>(std::lround(box.width)),
                static_cast<int>(std::lround(box.height))};
  SDL_SetRenderDrawColor(renderer, 30, 36, 48, 255);
  // An opaque fill needs no blending; the software renderer would blend every pixel anyway.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer, &area);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (drawer) drawer->Draw(engine, box);
}

// The UI lays out against the design area in window pixels: always the design's aspect, so its
// screen stays 1080 x 1920 and pointer input (mapped by the letterbox) matches its hit tests.
void SdlApp::Impl::SyncUi() {
  UiEventSystem& ui = UiEventSystem::Get();
  const Vec2 out = OutputSize();
  const Letterbox box = Letterbox::Fit(out.x, out.y);
  const Vec2 size{std::max(1.0f, box.width), std::max(1.0f, box.height)};
  if (!(size == uiWindow)) {
    ui.SetWindowSize(size);
    uiWindow = size;
  }
  const bool wants = ui.wantsTextInput();
  if (wants != textInput) {
    if (wants)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
    textInput = wants;
  }
}

bool SdlApp::Impl::SaveScreenshot(const std::string& path) {
  auto fail = [&](const std::string& why) {
    Log::Error("Failed to write screenshot '" + path + "': " + why);
    return false;
  };
  const Vec2 out = OutputSize();
  const int w = static_cast<int>(out.x), h = static_cast<int>(out.y);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return fail(SDL_GetError());
  std::vector<uint8_t> png;
  std::string problem;
  std::string noImage;
  const ImageLibrary* image = nullptr;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                           surface->pitch) != 0) {
    problem = SDL_GetError();
  } else if (image = ImageLibrary::Load(noImage); image == nullptr) {
    problem = noImage;
  } else if (SDL_RWops* writer = MemoryWriter(png); writer == nullptr) {
    problem = SDL_GetError();
  } else if (image->SavePNG_RW(surface, writer, 1) != 0) {
    problem = IMG_GetError();
  }
  SDL_FreeSurface(surface);
  if (problem.empty()) problem = WriteWholeFile(path, png);
  if (!problem.empty()) return fail(problem);
  Log::Info("Wrote screenshot '" + path + "'");
  return true;
}

// The screenshot of the last frame, once: at --frames N, or whenever the run ends earlier (the
// window closed, the game quit).
void SdlApp::Impl::FinishScreenshot(bool redraw) {
  if (options.screenshotPath.empty() || screenshotDone) return;
  screenshotDone = true;
  // After a present the back buffer is undefined: draw the unchanged frame once more.
  if (redraw) Draw();
  if (!SaveScreenshot(options.screenshotPath)) exitCode = 1;
}

void SdlApp::Impl::SleepFor(double seconds) const {
  if (seconds <= 0) return;
  const double end = Now() + seconds;
  // SDL_Delay is only good to a millisecond or so; sleep most of the wait, spin the rest.
  if (seconds > 0.002) SDL_Delay(static_cast<Uint32>((seconds - 0.0015) * 1000));
  while (Now() < end) {
  }
}

bool SdlApp::Impl::Frame() {
  if (engine.isShutDown()) return false;
  if (mixer) mixer->Poll();
  RunScript();
  PumpEvents();
  if (engine.quitRequested()) {
    FinishScreenshot(true);
    engine.Shutdown();
    return false;
  }
  if (minimised) {
    // Nothing to show and nothing should run: wait for the window to come back.
    SDL_WaitEventTimeout(nullptr, 100);
    return true;
  }

  const uint64_t start = SDL_GetPerformanceCounter();
  const double period =
      FramePeriod(engine.time().targetFrameRate, engine.time().vSyncCount, RefreshRate());
  double delta = period;
  if (lastFrameStart != 0) delta = static_cast<double>(start - lastFrameStart) / counterFrequency;
  lastFrameStart = start;
  if (options.fixedStep) delta = kFixedStep;

  ApplyTimeSettings();
  SyncUi();
  engine.Step(delta);
  ++framesRun;
  if (engine.isShutDown()) return false;

  Draw();
  if (!scriptShot.empty()) {
    if (!SaveScreenshot(scriptShot)) {
      exitCode = 1;
      engine.RequestQuit();
    }
    scriptShot.clear();
  }
  if (options.frames > 0 && framesRun >= options.frames) engine.RequestQuit();
  // The back buffer is only defined before it is presented.
  if (engine.quitRequested()) FinishScreenshot(false);
  SDL_RenderPresent(renderer);

  if (engine.quitRequested()) {
    engine.Shutdown();
    return false;
  }
  // A fixed step runs as fast as it draws: its time is the frames', not the clock's.
  if (!options.fixedStep) SleepFor(pacer.WaitBeforeNextFrame(Now(), period));
  return true;
}

SdlApp::SdlApp(Engine& engine, SdlOptions options)
    : impl_(std::make_unique<Impl>(engine, std::move(options))) {}

SdlApp::~SdlApp() {
  // Components may still talk to audio and resources in OnDestroy: stop the engine first.
  impl_->engine.Shutdown();
  impl_->Close();
}

bool SdlApp::Open() {
  if (!impl_->options.inputScriptPath.empty()) {
    auto script = std::make_unique<InputScript>();
    std::string error;
    if (!InputScript::Load(impl_->options.inputScriptPath, *script, error)) {
      Log::Error(error);
      return false;
    }
    impl_->script = std::move(script);
  }
  if (impl_->Open()) return true;
  impl_->Close();
  return false;
}

int SdlApp::Run() {
  if (!isOpen()) return 1;
  while (Frame()) {
  }
  return impl_->exitCode;
}

bool SdlApp::Frame() { return isOpen() && impl_->Frame(); }
bool SdlApp::isOpen() const { return impl_->renderer != nullptr; }
int SdlApp::framesRun() const { return impl_->framesRun; }

SdlApp::DrawStats SdlApp::drawStats() const {
  DrawStats s;
  s.software = impl_->softwareRenderer;
  if (impl_->textures) s.atlasPages = impl_->textures->atlasPages();
  if (impl_->drawer) {
    const SceneDrawer::Stats& d = impl_->drawer->stats();
    s.geometryCalls = d.batches;
    s.sprites = d.sprites;
    s.glyphs = d.glyphs;
    s.keptCopies = impl_->drawer->bakedCopies();
  }
  return s;
}

Letterbox SdlApp::letterbox() const {
  const Vec2 out = impl_->OutputSize();
  return Letterbox::Fit(out.x, out.y);
}

}  // namespace engine
