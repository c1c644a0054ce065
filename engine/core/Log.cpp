/*
 * Sends every log line to one replaceable sink under a single recursive lock. Info, Warning and
 * Error all pass through Log::Write, which calls the current sink with the lock held.
 * CapturingLogSink stores lines under the same lock, and ScopedLogCapture installs one and puts
 * the earlier sink back when it goes. Nested captures must therefore end in the reverse order of
 * their start.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Applies to StderrSink alone; a capturing sink also keeps the lines below this level.
LogLevel g_stderrLevel = LogLevel::Info;

class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override {
    if (level < g_stderrLevel) return;
    const char* prefix = level == LogLevel::Info      ? ""
                         : level == LogLevel::Warning ? "warning: "
                                                      : "error: ";
    // A string_view need not end in a NUL, so the length is passed along with the pointer.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
};

// Platform callbacks and worker threads log too: one lock serialises every write and every read
// of a capture (recursive, so a sink may log or replace itself while it writes).
std::recursive_mutex& LogMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

// Built on first use, so code that logs during static initialisation already finds a sink.
std::shared_ptr<LogSink>& CurrentSink() {
  static std::shared_ptr<LogSink> sink = std::make_shared<StderrSink>();
  return sink;
}

}  // namespace

// Log::Write already holds this mutex when it gets here, but the sink can also be called directly;
// the recursive mutex allows both.
void CapturingLogSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(LogMutex());
  entries_.push_back({level, std::string(text)});
}

bool CapturingLogSink::Contains(std::string_view text) const {
  std::lock_guard lock(LogMutex());
  for (const auto& e : entries_)
    if (e.text == text) return true;
  return false;
}

bool CapturingLogSink::ContainsSubstring(std::string_view part) const {
  std::lock_guard lock(LogMutex());
  for (const auto& e : entries_)
    if (e.text.find(part) != std::string::npos) return true;
  return false;
}

void CapturingLogSink::Clear() {
  std::lock_guard lock(LogMutex());
  entries_.clear();
}

size_t CapturingLogSink::Count(LogLevel level) const {
  std::lock_guard lock(LogMutex());
  size_t n = 0;
  for (const auto& e : entries_)
    if (e.level == level) ++n;
  return n;
}

std::string Printable(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned value matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
    // negative and count as control bytes. A line feed, 0x0a, splits into digits 0 and 10 and
    // comes out as \x0a.
    if (u < 0x20) {
      out += "\\x";
      out += kDigits[u >> 4];
      out += kDigits[u & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(LogMutex());
  // Hold a reference: a sink may replace itself while writing.
  std::shared_ptr<LogSink> sink = CurrentSink();
  sink->Write(level, text);
}

std::shared_ptr<LogSink> Log::SetSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(LogMutex());
  std::shared_ptr<LogSink> previous = CurrentSink();
  CurrentSink() = sink ? std::move(sink) : std::make_shared<StderrSink>();
  return previous;
}

void Log::SetStderrLevel(LogLevel level) { g_stderrLevel = level; }

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CapturingLogSink>()) {
  previous_ = Log::SetSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(previous_); }

}  // namespace engine
