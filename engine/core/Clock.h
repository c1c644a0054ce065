#pragma once

#include <chrono>
#include <memory>
#include <optional>

namespace engine {

// The device clock: calendar time in UTC and local time. Battle timing never uses it; the
// real-time periods of the game (timers stored as dates) do. Tests install a ManualClock.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint UtcNow() const = 0;
  // Offset of local time from UTC at the current instant.
  virtual std::chrono::seconds LocalOffset() const = 0;
  // Offset of the time zone's standard time from UTC, daylight saving left out: what "local
  // midnight" means for a day count that must not shift twice a year.
  virtual std::chrono::seconds StandardOffset() const = 0;
  // Local wall time expressed as a time point (UTC now shifted by the local offset).
  TimePoint LocalNow() const { return UtcNow() + LocalOffset(); }

  static Clock& Current();
  static void SetCurrent(std::unique_ptr<Clock> clock);  // null restores the system clock
};

class SystemClock final : public Clock {
 public:
  TimePoint UtcNow() const override;
  std::chrono::seconds LocalOffset() const override;
  std::chrono::seconds StandardOffset() const override;
};

// The standard offset follows the local one until SetStandardOffset gives it a value of its own.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(TimePoint start, std::chrono::seconds localOffset = std::chrono::seconds(0))
      : now_(start), offset_(localOffset) {}
  TimePoint UtcNow() const override { return now_; }
  std::chrono::seconds LocalOffset() const override { return offset_; }
  std::chrono::seconds StandardOffset() const override { return standard_.value_or(offset_); }
  void Set(TimePoint t) { now_ = t; }
  void Advance(std::chrono::system_clock::duration d) { now_ += d; }
  void SetLocalOffset(std::chrono::seconds o) { offset_ = o; }
  void SetStandardOffset(std::chrono::seconds o) { standard_ = o; }

 private:
  TimePoint now_;
  std::chrono::seconds offset_;
  std::optional<std::chrono::seconds> standard_;
};

}  // namespace engine
