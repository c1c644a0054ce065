/*
 * Opens a real SDL window for a test, steps it and reads its last picture back. WindowTest
 * provides the display for the suite, and WindowShooter is then used in the order Open, Frames,
 * Finish, as the latter two need the app that Open creates.
 */
#include "tests/support/WindowShot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

RgbaImage::Pixel WindowShot::At(Vec2 design) const {
  const Vec2 p = box.DesignToPixel(design);
  return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
}

std::string Describe(RgbaImage::Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
         ", " + std::to_string(p.a) + ")";
}

void WindowTest::SetUpTestSuite() {
  // The final 0 keeps a driver that the environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return;
  server_ = std::make_unique<OwnXServer>();
  std::string error;
  // Only recorded here; SetUp then fails every test of the suite with this text.
  if (!server_->Start(error)) setupError_ = error;
}

void WindowTest::TearDownTestSuite() { server_.reset(); }

void WindowTest::SetUp() {
  if (!setupError_.empty()) GTEST_FAIL() << setupError_;
}

std::string WindowTest::ShotPath(std::string_view name) {
  return (std::filesystem::path(testing::TempDir()) /
          ("rb_" + std::string(name) + "_" + std::to_string(getpid()) + ".png"))
      .string();
}

WindowShooter::WindowShooter(Engine& engine, SdlOptions options, std::string_view name)
    : engine_(engine), options_(std::move(options)) {
  options_.software = true;
  options_.fitDisplay = false;
  options_.screenshotPath = WindowTest::ShotPath(name);
  // Clears a leftover picture, so Finish cannot mistake it for this run's.
  std::filesystem::remove(options_.screenshotPath);
}

WindowShooter::~WindowShooter() {
  // The app goes first, while the engine it was built with still exists and before its picture is
  // removed.
  app_.reset();
  // RB_KEEP_SHOTS=1 keeps the picture, to look at it.
  const char* keep = std::getenv("RB_KEEP_SHOTS");
  if (!keep || !*keep) std::filesystem::remove(options_.screenshotPath);
}

bool WindowShooter::Open() {
  app_ = std::make_unique<SdlApp>(engine_, options_);
  if (app_->Open()) {
    box_ = app_->letterbox();
    return true;
  }
  const char* display = std::getenv("DISPLAY");
  error_ = std::string("no window; DISPLAY=") + (display ? display : "");
  return false;
}

void WindowShooter::Frames(int n) {
  // The count is tested first, so no frame beyond n is run.
  for (int i = 0; i < n && app_->Frame(); ++i) {
  }
}

std::optional<WindowShot> WindowShooter::Finish() {
  while (app_->Frame()) {
  }
  std::optional<RgbaImage> image = LoadImageFile(options_.screenshotPath);
  if (!image) {
    error_ = "no screenshot at " + options_.screenshotPath;
    return std::nullopt;
  }
  return WindowShot{std::move(*image), box_};
}

}  // namespace engine
