/*
 * Checks that input scripts are parsed into commands, or refused with an exact message, and that
 * they run frame by frame at the right times. A script is parsed first and then stepped by
 * RunScript against a RecordingHost, which stands for the application. The script asks the host
 * where objects are, and the host logs each press, move, key and screenshot with its frame number.
 * Tests steer a run by changing the host's object map between steps, then compare the log, the
 * final status or the frame in which the run ended.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "engine/backend/sdl/InputScript.h"

namespace engine {
namespace {

// Records what the script does with its hands, frame by frame; objects appear and vanish as
// the test says.
class RecordingHost final : public InputScriptHost {
 public:
  // A miss leaves center untouched, so the caller may read it only after true. The map is searched
  // on each call, so an object added or erased between two steps counts from the next step on.
  bool Find(std::string_view path, Vec2& center) override {
    auto it = objects.find(std::string(path));
    if (it == objects.end()) return false;
    center = it->second;
    return true;
  }
  void PointerDown(Vec2 p) override { Note("down", p); }
  void PointerMove(Vec2 p) override { Note("move", p); }
  void PointerUp(Vec2 p) override { Note("up", p); }
  void KeyDown(int32_t key) override { Note("keydown " + std::string(SDL_GetKeyName(key))); }
  void KeyUp(int32_t key) override { Note("keyup " + std::string(SDL_GetKeyName(key))); }
  void Screenshot(const std::string& file) override { Note("shot " + file); }

  void Note(const std::string& what, Vec2 p) {
    std::ostringstream s;
    s << what << " " << p.x << "," << p.y;
    Note(s.str());
  }
  // The frame prefix lets a test compare timing and order in one go. It is right only while
  // RunScript uses this same frame member as its loop counter.
  void Note(const std::string& what) { log.push_back("f" + std::to_string(frame) + " " + what); }

  std::map<std::string, Vec2> objects;
  std::vector<std::string> log;
  int frame = 0;
};

// Runs the script at 60 frames per second until it ends or frames run out.
InputScript::Status RunScript(InputScript& script, RecordingHost& host, int frames,
                              const std::function<void(int)>& before = {}) {
  InputScript::Status status = InputScript::Status::Running;
  // The increment also runs after the step that ends the script, so host.frame is left one past
  // the last frame stepped: a script that ends in frame 17 leaves 18. If the frames run out first,
  // the status returned is still Running.
  for (host.frame = 0; host.frame < frames && status == InputScript::Status::Running;
       ++host.frame) {
    // Called before the step, so an object placed for frame 2 can already be found and tapped in
    // frame 2.
    if (before) before(host.frame);
    // The time is computed from the frame number, not summed up, so no rounding error builds up
    // and frame 30 is exactly 0.5 s.
    status = script.Step(host.frame / 60.0, host);
  }
  return status;
}

TEST(InputScript, ReadsEveryCommand) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(
      InputScript::Parse("# a comment\n"
                         "\n"
                         "wait Canvas/Home 5\n"
                         "wait Canvas/Home\n"
                         "tap \"Canvas/A popup(Clone)/Button\"\n"
                         "drag Canvas/Worlds -600 0\n"
                         "key Escape\n"
                         "tap-until Canvas/Hud/W0 Canvas/End 0.5 120\n"
                         "screenshot out/a.png\n",
                         script, error))
      << error;
  const auto& c = script.commands();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].kind, InputScript::Kind::Wait);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].seconds, 5);
  EXPECT_EQ(c[1].seconds, InputScript::kDefaultWait);
  EXPECT_EQ(c[2].path, "Canvas/A popup(Clone)/Button") << "a quoted path keeps its spaces";
  EXPECT_EQ(c[3].delta.x, -600);
  EXPECT_EQ(c[4].key, SDLK_ESCAPE);
  EXPECT_EQ(c[5].until, "Canvas/End");
  EXPECT_EQ(c[5].every, 0.5);
  // For tap-until, seconds holds the time-out, while the pace between taps is kept apart in every.
  EXPECT_EQ(c[5].seconds, 120);
  EXPECT_EQ(c[6].path, "out/a.png");
}

TEST(InputScript, RefusesLinesThatAreNoCommand) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Both messages and line numbers are compared in full. A wrong number of words is answered with
  // the usage of the command, a bad value with the value itself; for a drag both distances are
  // quoted together, as in '5 up'.
  const Case cases[] = {
      {"jump A", "Failed to read input script line 1: 'jump' is not a command"},
      {"\nwait", "Failed to read input script line 2: wait takes PATH [SECONDS]"},
      {"wait A -1", "Failed to read input script line 1: '-1' is not a positive number of seconds"},
      {"wait A 0", "Failed to read input script line 1: '0' is not a positive number of seconds"},
      {"wait A soon",
       "Failed to read input script line 1: 'soon' is not a positive number of seconds"},
      {"tap", "Failed to read input script line 1: tap takes PATH"},
      {"tap A B", "Failed to read input script line 1: tap takes PATH"},
      {"drag A 5", "Failed to read input script line 1: drag takes PATH DX DY"},
      {"drag A 5 up", "Failed to read input script line 1: '5 up' is not a distance DX DY"},
      {"key NoSuchKey", "Failed to read input script line 1: 'NoSuchKey' is not a key name"},
      {"tap-until A B 0 10",
       "Failed to read input script line 1: '0' is not a positive number of seconds"},
      {"tap-until A B 1",
       "Failed to read input script line 1: tap-until takes PATH UNTIL EVERY TIMEOUT"},
      {"tap \"A", "Failed to read input script line 1: a quote is not closed"},
      {"screenshot", "Failed to read input script line 1: screenshot takes FILE"},
      {"sleep", "Failed to read input script line 1: sleep takes SECONDS"},
      {"sleep 0", "Failed to read input script line 1: '0' is not a positive number of seconds"},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  InputScript script;
  std::string error;
  EXPECT_FALSE(InputScript::Load("/nonexistent/play.script", script, error));
  EXPECT_EQ(error, "Failed to read input script '/nonexistent/play.script': it cannot be opened");
}

TEST(InputScript, TapsDragsKeysAndScreenshotsFrameByFrame) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(
      InputScript::Parse("wait B\ntap B\ndrag B -80 40\nkey c\nscreenshot s.png\n", script, error));
  RecordingHost host;
  // B appears in frame 2; the wait met, the tap goes down in the same frame.
  EXPECT_EQ(RunScript(script, host, 100,
                      [&](int f) {
                        if (f == 2) host.objects["B"] = {100, 200};
                      }),
            InputScript::Status::Finished);
  // A press and its release take one frame each, and the next command starts in the frame after
  // the release. The drag of (-80, 40) is spread over eight moves of (-10, 5), from (100, 200) in
  // frame 4 to (20, 240) in frame 12, and is released where the last move ended.
  const std::vector<std::string> expected = {
      "f2 down 100,200", "f3 up 100,200",  "f4 down 100,200", "f5 move 90,205",  "f6 move 80,210",
      "f7 move 70,215",  "f8 move 60,220", "f9 move 50,225",  "f10 move 40,230", "f11 move 30,235",
      "f12 move 20,240", "f13 up 20,240",  "f14 keydown C",   "f15 keyup C",     "f16 shot s.png",
  };
  EXPECT_EQ(host.log, expected);
  EXPECT_EQ(host.frame, 18) << "the end comes in the frame after the screenshot";
}

TEST(InputScript, AWaitThatRunsOutFailsWithTheLineAndThePath) {
  struct Case {
    const char* text;
    int lastFrame;  // the frame that failed
    const char* error;
  };
  // A time-out fails only once more than its time has passed. Both waits start in frame 0, so 2 s
  // are just reached in frame 120 and exceeded in 121, and 0.5 s in frame 31. A plain tap does not
  // wait at all and fails in frame 0.
  const Case cases[] = {
      {"wait A\nwait Canvas/Home 2\n", 121,
       "Failed to run input script line 2: 'Canvas/Home' did not appear in 2 s"},
      {"wait A\nwait Canvas/Home 0.5\n", 31,
       "Failed to run input script line 2: 'Canvas/Home' did not appear in 0.5 s"},
      {"wait A\ntap Missing\n", 0,
       "Failed to run input script line 2: 'Missing' is not there to tap"},
      // Taps down at frames 0, 30 and 60; the release in frame 61 comes before the time-out.
      {"tap-until A Canvas/End 0.5 1\n", 62,
       "Failed to run input script line 1: 'Canvas/End' did not appear in 1 s"},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(c.text, script, error)) << error;
    RecordingHost host;
    // A is there from the start, so the first wait is met in frame 0 and the times below count
    // from there.
    host.objects["A"] = {0, 0};
    EXPECT_EQ(RunScript(script, host, 1000), InputScript::Status::Failed) << c.text;
    EXPECT_EQ(script.error(), c.error);
    // Takes back the increment that RunScript's loop makes after the failing step.
    EXPECT_EQ(host.frame - 1, c.lastFrame) << c.text;
  }
}

TEST(InputScript, ASleepLetsItsTimeGoByThenTheNextCommandRunsInTheSameFrame) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("sleep 0.5\nkey Escape\n", script, error)) << error;
  RecordingHost host;
  // Unlike a wait, which fails only past its limit, a sleep is over as soon as its time is
  // reached.
  EXPECT_EQ(RunScript(script, host, 100), InputScript::Status::Finished);
  // 0.5 s at 60 frames per second from frame 0: frame 30.
  EXPECT_EQ(host.log, (std::vector<std::string>{"f30 keydown Escape", "f31 keyup Escape"}));
}

TEST(InputScript, TapUntilTapsAtItsPaceWhileTheTargetIsThereAndStopsWhenTheOtherAppears) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("tap-until W End 0.25 10\n", script, error));
  RecordingHost host;
  EXPECT_EQ(RunScript(script, host, 1000,
                      [&](int f) {
                        if (f == 10) host.objects["W"] = {5, 5};  // the weapon shows at frame 10
                        // Frame 40 is when the next tap would be due, 15 frames (0.25 s) after the
                        // one in frame 25. With W gone it is left out, and that is no failure.
                        if (f == 40) host.objects.erase("W");     // and is gone for a while
                        if (f == 70) host.objects["W"] = {5, 5};
                        // The tap in frame 70 would be followed by one in frame 85; End appears
                        // before that and finishes the script.
                        if (f == 80) host.objects["End"] = {1, 1};
                      }),
            InputScript::Status::Finished);
  const std::vector<std::string> expected = {
      "f10 down 5,5", "f11 up 5,5", "f25 down 5,5", "f26 up 5,5", "f70 down 5,5", "f71 up 5,5",
  };
  EXPECT_EQ(host.log, expected);
}

}  // namespace
}  // namespace engine
