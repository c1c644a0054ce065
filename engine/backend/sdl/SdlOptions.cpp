/*
 * Reads the command line from left to right, storing each option as soon as it is accepted. A
 * repeated option overwrites the earlier value, and the first error stops the walk with the
 * options before it already stored. The usage text lists the same options, so a new one belongs in
 * both places.
 */
#include "engine/backend/sdl/SdlOptions.h"

#include <charconv>
#include <system_error>

namespace engine {
namespace {

// The whole text must be one number within min and max. For "12x" from_chars stops at the x, so
// ptr is not end and the text is refused; empty text and overflow come back as an error code. out
// changes only on success.
bool ParseInt(const std::string& text, int min, int max, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseSdlOptions(const std::vector<std::string>& args, SdlOptions& options,
                     std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advancing i here makes the loop step over the value instead of reading it as an option. The
    // reference a was bound before that, so it still names the option in messages.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "Failed to read option '" + a + "': a value is missing";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--frames") {
      if (!value(v)) return false;
      if (!ParseInt(v, 1, 100000000, options.frames)) {
        error = "Failed to read option '--frames': '" + v + "' is not a positive whole number";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "Failed to read option '--screenshot': the path is empty";
        return false;
      }
      options.screenshotPath = v;
    } else if (a == "--headless-size") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      int w = 0, h = 0;
      // "640x480" splits at index 3 into 640 and 480. A second x stays in the height part and
      // fails there. The locals keep options untouched until both sides are valid.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 1, 16384, w) ||
          !ParseInt(v.substr(x + 1), 1, 16384, h)) {
        error = "Failed to read option '--headless-size': '" + v + "' is not WIDTHxHEIGHT";
        return false;
      }
      options.windowWidth = w;
      options.windowHeight = h;
      options.headless = true;
    } else if (a == "--software") {
      options.software = true;
    } else if (a == "--input-script") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "Failed to read option '--input-script': the path is empty";
        return false;
      }
      options.inputScriptPath = v;
    } else if (a == "--fixed-step") {
      options.fixedStep = true;
    } else {
      error = "Failed to read option '" + a + "': unknown option";
      return false;
    }
  }
  return true;
}

std::string SdlOptionsUsage(const std::string& program) {
  return "usage: " + program +
         " [--frames N] [--screenshot path.png] [--headless-size WxH] [--software]\n"
         "       [--input-script FILE] [--fixed-step]\n"
         "  --frames N           run N frames, then quit\n"
         "  --screenshot PATH    write the last frame to a PNG file (after --frames N, or when\n"
         "                       the window closes); exit 1 when it cannot be written\n"
         "  --headless-size WxH  no window on screen: SDL's offscreen driver at W x H pixels\n"
         "  --software           use the software renderer\n"
         "  --input-script FILE  play the commands of FILE (wait, tap, drag, key, tap-until,\n"
         "                       screenshot, sleep); the run ends with the script, exit 1 when a\n"
         "                       command fails\n"
         "  --fixed-step         every frame advances the game by 1/60 s, as fast as it draws\n";
}

}  // namespace engine
