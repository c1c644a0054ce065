#pragma once

#include <memory>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlOptions.h"
#include "engine/core/Engine.h"

namespace engine {

// The window back end: one SDL window and renderer showing the 1080 x 1920 design area scaled
// and letterboxed, the frame loop (events, Engine::Step, drawing, pacing), input mapping and the
// application events. SDL stays behind this header: nothing outside engine/backend/sdl includes it.
//
// One frame (Frame):
//   1. Events: pointer, keys and text to Input; window events to pause, focus and quit
//   2. Engine::Step with the real time since the previous frame (the engine clamps stalls)
//   3. Drawing: the world through the camera, then canvases; the screenshot of the last frame
//   4. Present, then sleep to the frame rate that Time asks for
// While the window is minimised no frame runs: the engine is paused and the loop waits for
// events.
class SdlApp final {
 public:
  SdlApp(Engine& engine, SdlOptions options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Opens the window, the renderer, fonts and audio; false (with a logged error) when no window
  // can be had. Audio that cannot open only logs a warning.
  bool Open();
  // Frames until the engine quits (the close button, Application::Quit, --frames); the engine
  // is shut down at the end. Returns the process exit code.
  int Run();
  // One frame; false once the engine has shut down.
  bool Frame();

  bool isOpen() const;
  int framesRun() const;

  // How the last frame was drawn, for tests of the drawing itself.
  struct DrawStats {
    bool software = false;  // the software renderer (no atlases)
    size_t atlasPages = 0;  // sprite atlas pages made so far
    int geometryCalls = 0;  // SDL_RenderGeometry calls: one per run of quads of one texture
    int sprites = 0, glyphs = 0;
    size_t keptCopies = 0;  // software: quads kept as copies of an earlier frame's drawing
  };
  DrawStats drawStats() const;
  // The design area in the window's output pixels as of now (it follows resizes).
  Letterbox letterbox() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
