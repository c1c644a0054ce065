#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a script touches: UI objects found by path (active objects only, from a root:
// "Canvas/Home/PlayButton") at the centre of their rect in design pixels, and the window's
// input. The window back end pushes the pointer and keys as SDL events, so they travel the same
// road as a player's.
class InputScriptHost {
 public:
  virtual ~InputScriptHost() = default;
  // The centre of the active object's rect in design pixels (origin bottom left, y up); false
  // when the path names no active, laid-out object.
  virtual bool Find(std::string_view path, Vec2& center) = 0;
  virtual void PointerDown(Vec2 design) = 0;
  virtual void PointerMove(Vec2 design) = 0;
  virtual void PointerUp(Vec2 design) = 0;
  // An SDL key code (SDL_Keycode).
  virtual void KeyDown(int32_t key) = 0;
  virtual void KeyUp(int32_t key) = 0;
  // The frame now being made, once drawn, goes to this file.
  virtual void Screenshot(const std::string& file) = 0;
};

// A scripted player for the window: one command a line, run frame by frame.
//
//   wait PATH [S]                         until PATH is there (S seconds, 10 by default)
//   tap PATH                              press at its centre, release in the next frame
//   drag PATH DX DY                       press at its centre, move by (DX, DY) design pixels
//                                         (y up) over 8 frames, release
//   key NAME                              an SDL key name ("Escape", "C"): down, up next frame
//   tap-until PATH UNTIL EVERY TIMEOUT    tap PATH (when there) every EVERY seconds until UNTIL
//                                         is there, for at most TIMEOUT seconds
//   screenshot FILE                       the frame being made, to a PNG file
//   sleep S                               let S seconds go by (an animation to settle)
//
// Blank lines and lines starting with '#' are skipped. Time is the engine's unscaled time, so
// with a fixed step the script runs the same on every machine. The end of the script ends the
// run; a wait that runs out fails it with "Failed to run input script line N: '<path>' did not
// appear in T s".
class InputScript final {
 public:
  enum class Kind { Wait, Tap, Drag, Key, TapUntil, Screenshot, Sleep };
  struct Command {
    Kind kind = Kind::Wait;
    int line = 0;
    std::string path;     // wait, tap, drag, tap-until; the file of a screenshot
    std::string until;    // tap-until
    Vec2 delta;           // drag
    int32_t key = 0;      // SDL key code
    double seconds = 10;  // wait's time-out; tap-until's
    double every = 0;     // tap-until
  };
  enum class Status { Running, Finished, Failed };

  // False with the reason ("Failed to read input script line N: ...") for a line that is not a
  // command.
  static bool Parse(std::string_view text, InputScript& script, std::string& error);
  static bool Load(const std::string& file, InputScript& script, std::string& error);

  // One frame, before its input is read, at unscaled time now.
  Status Step(double now, InputScriptHost& host);

  const std::vector<Command>& commands() const { return commands_; }
  // Why the script failed.
  const std::string& error() const { return error_; }

  static constexpr int kDragFrames = 8;
  static constexpr double kDefaultWait = 10;

 private:
  Status Fail(const std::string& why);
  void Next();

  std::vector<Command> commands_;
  size_t current_ = 0;
  int phase_ = 0;          // frames into the current command
  double started_ = -1;    // when the current command began
  double lastTap_ = -1e9;  // tap-until's last tap
  bool pressed_ = false;   // tap-until: a press waiting for its release
  Vec2 at_;                // where the current press is
  std::string error_;
  Status status_ = Status::Running;
};

}  // namespace engine
