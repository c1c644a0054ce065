#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Where log lines go. The default sink writes to stderr.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps every line so a test can assert exact texts. Lines may come from any thread; read
// entries() once the threads that log have finished.
class CapturingLogSink final : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view text) override;
  const std::vector<Entry>& entries() const { return entries_; }
  bool Contains(std::string_view text) const;           // any line equal to text
  bool ContainsSubstring(std::string_view part) const;  // any line containing part
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  std::vector<Entry> entries_;
};

class Log final {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Replaces the sink; null restores the stderr sink. Returns the previous one.
  static std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink);
  // Lines below this level are dropped (the stderr sink only).
  static void SetStderrLevel(LogLevel level);
};

// The text with every control byte (a NUL, a line break) shown as \xNN, for quoting data from
// outside in a log line without garbling it.
std::string Printable(std::string_view text);

// Captures the log for the lifetime of the scope and restores the old sink after.
class ScopedLogCapture final {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CapturingLogSink& sink() { return *sink_; }
  CapturingLogSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<CapturingLogSink> sink_;
  std::shared_ptr<LogSink> previous_;
};

}  // namespace engine
