/*
 * Turns script text into a list of commands, then plays the list against a host, one Step per
 * frame. Parsing checks the lines in order and stops at the first bad one, before anything is
 * played. Playback keeps a cursor plus a phase, a start time and press state for the current
 * command, which Next clears together as it moves on. Conditions that are met lead straight on to
 * the next command, while input events each end the call, so that a press and its release fall in
 * different frames. Once finished or failed, a script stays so.
 */
#include "engine/backend/sdl/InputScript.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// Words split at spaces; a word in double quotes may hold spaces.
bool Words(std::string_view line, std::vector<std::string>& words) {
  // Only a quote at the start of a word opens a quoted one: a"b c" splits into a"b and c".
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) return false;
      word = std::string(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const size_t end = line.find_first_of(" \t\r", i);
      const size_t stop = end == std::string_view::npos ? line.size() : end;
      word = std::string(line.substr(i, stop - i));
      i = stop;
    }
    words.push_back(std::move(word));
  }
  return true;
}

// The whole text must be one finite number: "1.5" passes, "1.5s" and "inf" do not, and out keeps
// its value on failure. from_chars ignores the locale, so the decimal point is the same
// everywhere.
bool Number(const std::string& text, double& out) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Stream formatting gives "10" in a message where std::to_string would give "10.000000".
std::string Seconds(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

}  // namespace

// The script is reset first and filled as lines pass, so after a false return it holds the
// commands before the bad line.
bool InputScript::Parse(std::string_view text, InputScript& script, std::string& error) {
  script = InputScript();
  int lineNumber = 0;
  size_t start = 0;
  // The last line sets start to size + 1, which ends the loop. Text ending in a newline yields one
  // more, empty line, which is skipped.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    auto fail = [&](const std::string& why) {
      error = "Failed to read input script line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    std::vector<std::string> words;
    if (!Words(line, words)) return fail("a quote is not closed");
    if (words.empty() || words[0].front() == '#') continue;
    const std::string& verb = words[0];
    Command c;
    c.line = lineNumber;
    // The verb is not counted: count(1, 2) accepts two or three words. It must pass before words
    // are read by index.
    auto count = [&](size_t least, size_t most) {
      return words.size() >= least + 1 && words.size() <= most + 1;
    };
    auto number = [&](size_t index, double& out, bool positive) {
      if (!Number(words[index], out) || (positive && out <= 0) || out < 0) return false;
      return true;
    };
    if (verb == "wait") {
      if (!count(1, 2)) return fail("wait takes PATH [SECONDS]");
      c.kind = Kind::Wait;
      c.path = words[1];
      c.seconds = kDefaultWait;
      if (words.size() == 3 && !number(2, c.seconds, true))
        return fail("'" + words[2] + "' is not a positive number of seconds");
    } else if (verb == "tap") {
      if (!count(1, 1)) return fail("tap takes PATH");
      c.kind = Kind::Tap;
      c.path = words[1];
    } else if (verb == "drag") {
      if (!count(3, 3)) return fail("drag takes PATH DX DY");
      c.kind = Kind::Drag;
      c.path = words[1];
      double dx = 0, dy = 0;
      // Distances go through Number, not number, because they may be zero or negative: -200 0
      // drags to the left.
      if (!Number(words[2], dx) || !Number(words[3], dy))
        return fail("'" + words[2] + " " + words[3] + "' is not a distance DX DY");
      c.delta = {static_cast<float>(dx), static_cast<float>(dy)};
    } else if (verb == "key") {
      if (!count(1, 1)) return fail("key takes NAME");
      c.kind = Kind::Key;
      // Resolved while parsing, so a misspelt key name is reported before the script has sent any
      // input.
      c.key = SDL_GetKeyFromName(words[1].c_str());
      if (c.key == SDLK_UNKNOWN) return fail("'" + words[1] + "' is not a key name");
    } else if (verb == "tap-until") {
      if (!count(4, 4)) return fail("tap-until takes PATH UNTIL EVERY TIMEOUT");
      c.kind = Kind::TapUntil;
      c.path = words[1];
      c.until = words[2];
      if (!number(3, c.every, true))
        return fail("'" + words[3] + "' is not a positive number of seconds");
      if (!number(4, c.seconds, true))
        return fail("'" + words[4] + "' is not a positive number of seconds");
    } else if (verb == "sleep") {
      if (!count(1, 1)) return fail("sleep takes SECONDS");
      c.kind = Kind::Sleep;
      if (!number(1, c.seconds, true))
        return fail("'" + words[1] + "' is not a positive number of seconds");
    } else if (verb == "screenshot") {
      if (!count(1, 1)) return fail("screenshot takes FILE");
      c.kind = Kind::Screenshot;
      c.path = words[1];
    } else {
      return fail("'" + verb + "' is not a command");
    }
    script.commands_.push_back(std::move(c));
  }
  return true;
}

bool InputScript::Load(const std::string& file, InputScript& script, std::string& error) {
  // Binary mode leaves carriage returns in the text; Words treats them as spaces, so both kinds of
  // line ending parse alike.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "Failed to read input script '" + file + "': it cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), script, error);
}

// Must run while current_ is still on the failing command, whose line it reports. The status it
// sets keeps Step's loop from running again, so the first error stands.
InputScript::Status InputScript::Fail(const std::string& why) {
  const Command& c = commands_[current_];
  error_ = "Failed to run input script line " + std::to_string(c.line) + ": " + why;
  status_ = Status::Failed;
  return status_;
}

void InputScript::Next() {
  ++current_;
  phase_ = 0;
  started_ = -1;
  // So far in the past that the first tap is due at once.
  lastTap_ = -1e9;
  pressed_ = false;
}

InputScript::Status InputScript::Step(double now, InputScriptHost& host) {
  // A wait that is met takes no frame of its own: the next command runs in the same frame. The
  // others give the frame back once they have acted (a screenshot shows the frame untouched).
  while (status_ == Status::Running) {
    // After a last command that gave its frame back, this is reached one call later, so its final
    // event still gets a frame.
    if (current_ >= commands_.size()) return status_ = Status::Finished;
    const Command& c = commands_[current_];
    // The clock starts when the command is first reached. A negative value means not started,
    // which relies on now being zero or more.
    if (started_ < 0) started_ = now;
    const double elapsed = now - started_;
    Vec2 center;
    switch (c.kind) {
      case Kind::Wait:
        // Looked up before the time is checked, so an object that appears in the very frame the
        // time runs out still counts.
        if (host.Find(c.path, center)) {
          Next();
          continue;
        }
        if (elapsed > c.seconds)
          return Fail("'" + c.path + "' did not appear in " + Seconds(c.seconds) + " s");
        return status_;
      case Kind::Tap:
        if (phase_ == 0) {
          if (!host.Find(c.path, center)) return Fail("'" + c.path + "' is not there to tap");
          // Kept so that the release lands where the press did, even if the object has moved or
          // gone by then.
          at_ = center;
          host.PointerDown(at_);
          ++phase_;
          return status_;
        }
        host.PointerUp(at_);
        Next();
        return status_;
      case Kind::Drag:
        if (phase_ == 0) {
          if (!host.Find(c.path, center)) return Fail("'" + c.path + "' is not there to drag");
          at_ = center;
          host.PointerDown(at_);
        } else if (phase_ <= kDragFrames) {
          // Phase 0 presses, phases 1 to 8 move and phase 9 releases. With a delta of (80, 0)
          // phase 1 is 10 from the press and phase 8 is 80.
          const float t = static_cast<float>(phase_) / static_cast<float>(kDragFrames);
          host.PointerMove(at_ + c.delta * t);
        } else {
          host.PointerUp(at_ + c.delta);
          Next();
          return status_;
        }
        ++phase_;
        return status_;
      case Kind::Key:
        if (phase_ == 0) {
          host.KeyDown(c.key);
          ++phase_;
          return status_;
        }
        host.KeyUp(c.key);
        Next();
        return status_;
      case Kind::TapUntil:
        // A due release comes before the other checks, so the command can neither finish nor time
        // out with the pointer down.
        if (pressed_) {
          host.PointerUp(at_);
          pressed_ = false;
          return status_;
        }
        if (host.Find(c.until, center)) {
          Next();
          continue;
        }
        if (elapsed > c.seconds)
          return Fail("'" + c.until + "' did not appear in " + Seconds(c.seconds) + " s");
        // A missing target is no failure here: lastTap_ changes only on a real press, so the tap
        // follows as soon as the object is found. With the release between, presses are at least
        // two frames apart.
        if (now - lastTap_ >= c.every && host.Find(c.path, center)) {
          at_ = center;
          host.PointerDown(at_);
          pressed_ = true;
          lastTap_ = now;
        }
        return status_;
      case Kind::Sleep:
        // The next command starts its clock at this frame's time, not at the exact moment the
        // sleep was due to end.
        if (elapsed >= c.seconds) {
          Next();
          continue;
        }
        return status_;
      case Kind::Screenshot:
        host.Screenshot(c.path);
        Next();
        return status_;
    }
  }
  return status_;
}

}  // namespace engine
