/*
 * Checks how a list of command-line arguments becomes an SdlOptions, and how SDL key codes become
 * engine keys. ParseSdlOptions gets the arguments without a program name, fills the options passed
 * to it, and returns false with a message in the error string when it refuses them. The refusals
 * and the key codes are tables run through one loop, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlKeys.h"
#include "engine/backend/sdl/SdlOptions.h"

namespace engine {
namespace {

TEST(SdlOptions, ReadsEveryOption) {
  SdlOptions o;
  std::string error;
  ASSERT_TRUE(
      ParseSdlOptions({"--frames", "12", "--screenshot", "out/a.png", "--headless-size", "270x480",
                       "--software", "--input-script", "tests/play.script", "--fixed-step"},
                      o, error))
      << error;
  EXPECT_EQ(o.inputScriptPath, "tests/play.script");
  EXPECT_TRUE(o.fixedStep);
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.screenshotPath, "out/a.png");
  // The single value 270x480 sets both sides, and the same option turns headless on, which is off
  // by default.
  EXPECT_EQ(o.windowWidth, 270);
  EXPECT_EQ(o.windowHeight, 480);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.software);

  // An empty list must parse too. The frame count then stays at -1, a value --frames itself
  // refuses, so it can't be confused with a count that was asked for.
  SdlOptions defaults;
  ASSERT_TRUE(ParseSdlOptions({}, defaults, error));
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.windowWidth, 540);
  EXPECT_EQ(defaults.windowHeight, 960);
  EXPECT_EQ(defaults.inputScriptPath, "");
  EXPECT_FALSE(defaults.fixedStep);
}

TEST(SdlOptions, RefusesBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Messages are compared whole, so rewording one in the parser means changing its row here. '10x'
  // must fail rather than be read as 10.
  const Case cases[] = {
      {{"--frames"}, "Failed to read option '--frames': a value is missing"},
      {{"--frames", "0"}, "Failed to read option '--frames': '0' is not a positive whole number"},
      {{"--frames", "-3"}, "Failed to read option '--frames': '-3' is not a positive whole number"},
      {{"--frames", "10x"},
       "Failed to read option '--frames': '10x' is not a positive whole number"},
      {{"--headless-size", "270"},
       "Failed to read option '--headless-size': '270' is not WIDTHxHEIGHT"},
      {{"--headless-size", "0x480"},
       "Failed to read option '--headless-size': '0x480' is not WIDTHxHEIGHT"},
      {{"--headless-size", "270x"},
       "Failed to read option '--headless-size': '270x' is not WIDTHxHEIGHT"},
      {{"--screenshot", ""}, "Failed to read option '--screenshot': the path is empty"},
      {{"--fullscreen"}, "Failed to read option '--fullscreen': unknown option"},
      {{"--input-script"}, "Failed to read option '--input-script': a value is missing"},
      {{"--input-script", ""}, "Failed to read option '--input-script': the path is empty"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by one row can't satisfy the next.
    SdlOptions o;
    std::string error;
    EXPECT_FALSE(ParseSdlOptions(c.args, o, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(SdlKeys, MapsKeyCodesToEngineKeys) {
  // Two codes may share a key: 13 ('\r') and 1073741912 (bit 30 plus 88) both give Return. A
  // printable character without a mapping, such as '[', gives Unknown.
  struct Case {
    int32_t code;
    Key key;
  };
  // SDL key codes are the characters for printable keys; others carry bit 30 and the scan code.
  const Case cases[] = {
      {27, Key::Escape},
      {(1 << 30) | 270, Key::Back},
      {'\r', Key::Return},
      {'\b', Key::Backspace},
      {'a', Key::A},
      {'z', Key::Z},
      {'0', Key::Num0},
      {'9', Key::Num9},
      {' ', Key::Space},
      {(1 << 30) | 58, Key::F1},
      {(1 << 30) | 80, Key::Left},
      {(1 << 30) | 88, Key::Return},
      {'[', Key::Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyFromSdl(c.code), c.key)
        << "code " << c.code << " gave " << static_cast<int>(KeyFromSdl(c.code));
}

}  // namespace
}  // namespace engine
