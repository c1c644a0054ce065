#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/backend/sdl/SdlOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "tests/support/OwnXServer.h"

namespace engine {

// A screenshot read back, with the letterbox that placed the design area in it.
struct WindowShot {
  RgbaImage image;
  Letterbox box;
  RgbaImage::Pixel At(Vec2 design) const;
};

// "(r, g, b, a)".
std::string Describe(RgbaImage::Pixel p);

// Base of the tests that open a real window: the suite gets a display (its own Xvfb when none is
// set) and SDL's dummy audio driver. A test fails when no display can be had.
class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

 public:
  // A PNG path of its own under the test folder, for this process.
  static std::string ShotPath(std::string_view name);

 private:
  static inline std::unique_ptr<OwnXServer> server_;
  static inline std::string setupError_;
};

// Steps an SdlApp frame by frame and keeps the screenshot of its last frame: the window opens
// with the software renderer at the options' size, the test sets its scene up between frames,
// and Finish runs the remaining frames up to options.frames, then reads the PNG back.
class WindowShooter final {
 public:
  // The screenshot goes to WindowTest-style path named after name; options.frames must be set.
  WindowShooter(Engine& engine, SdlOptions options, std::string_view name);
  ~WindowShooter();

  // False (with the reason in error()) when no window can be had.
  bool Open();
  // Up to n frames; fewer when the run ends.
  void Frames(int n);
  // Runs to the last frame; the screenshot, or none (with the reason in error()).
  std::optional<WindowShot> Finish();
  const std::string& error() const { return error_; }
  SdlApp& app() { return *app_; }

 private:
  Engine& engine_;
  SdlOptions options_;
  std::unique_ptr<SdlApp> app_;
  Letterbox box_;
  std::string error_;
};

}  // namespace engine
