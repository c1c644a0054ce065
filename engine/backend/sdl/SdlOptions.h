#pragma once

#include <string>
#include <vector>

namespace engine {

// How the window back end runs, mostly from the command line.
struct SdlOptions {
  std::string title = "Ringbound";
  int windowWidth = 540;  // window points; the design area is scaled into it
  int windowHeight = 960;
  int frames = -1;             // --frames N: quit after N frames; -1 runs until closed
  std::string screenshotPath;  // --screenshot path.png: the last frame, however the run ends
  bool headless = false;       // --headless-size WxH: SDL's offscreen video driver at that size
  bool software = false;       // --software: the software renderer
  bool audio = true;
  bool fitDisplay = true;       // shrink a window too tall for the display, keeping its shape
  std::string inputScriptPath;  // --input-script FILE: a scripted player (InputScript.h)
  bool fixedStep = false;       // --fixed-step: every frame 1/60 s of game time, unpaced
};

// The frame time under --fixed-step.
inline constexpr double kFixedStep = 1.0 / 60.0;

// Reads "--frames N", "--screenshot path.png", "--headless-size WxH", "--software",
// "--input-script FILE" and "--fixed-step" into options. An unknown option or a bad value gives
// false and a message in error.
bool ParseSdlOptions(const std::vector<std::string>& args, SdlOptions& options, std::string& error);

// Usage text for --help and for bad command lines.
std::string SdlOptionsUsage(const std::string& program);

}  // namespace engine
