#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/MemorySettings.h"
#include "engine/storage/StoredSettings.h"
#include "shell/framework/Util.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkTest.h"

// A store that counts how often it is made durable, over another one.
class CountingSettings final : public engine::StoredSettings {
 public:
  explicit CountingSettings(std::unique_ptr<engine::StoredSettings> inner)
      : inner_(std::move(inner)) {}

  int saves = 0;
  std::function<void()> onSave;
  engine::StoredSettings& inner() { return *inner_; }

  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  int GetInt(std::string_view key, int d = 0) const override { return inner_->GetInt(key, d); }
  float GetFloat(std::string_view key, float d = 0.0f) const override {
    return inner_->GetFloat(key, d);
  }
  std::string GetString(std::string_view key, std::string d = "") const override {
    return inner_->GetString(key, std::move(d));
  }
  void SetInt(std::string_view key, int value) override { inner_->SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { inner_->SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    inner_->SetString(key, value);
  }
  void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
  void DeleteAll() override { inner_->DeleteAll(); }
  bool Save() override {
    ++saves;
    if (onSave) onSave();
    return inner_->Save();
  }

 private:
  std::unique_ptr<engine::StoredSettings> inner_;
};

// 2023-11-14 22:13:20 UTC.
inline constexpr int64_t kT0 = 1700000000;

// An engine stepped at a quarter second with a device clock (at kT0 and a fixed offset from UTC)
// that moves with the frames, a counting store (over memory unless given one), the SDK reset
// before and after, and a captured log.
struct ShellWorld {
  explicit ShellWorld(std::chrono::seconds utcOffset = std::chrono::seconds(0),
                      std::unique_ptr<engine::StoredSettings> store = nullptr) {
    sdk::Sdk::ResetForTest();
    auto manual = std::make_unique<engine::ManualClock>(
        engine::Clock::TimePoint(std::chrono::seconds(kT0)), utcOffset);
    clock = manual.get();
    engine::Clock::SetCurrent(std::move(manual));
    auto counting = std::make_unique<CountingSettings>(
        store ? std::move(store) : std::make_unique<engine::MemorySettings>());
    settings = counting.get();
    engine::SetSettings(std::move(counting));
  }
  ~ShellWorld() {
    sdk::Sdk::ResetForTest();
    sdk::SdkTest::NeedLog = false;
  }

  // Frames of the driver's delta, the device clock moved by it before each.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(std::chrono::duration_cast<engine::Clock::TimePoint::duration>(
          std::chrono::duration<double>(driver.delta())));
      driver.Step();
    }
  }
  // The shell's debug lines are written from now on (the SDK's start turns them off).
  static void LogOn() {
    Util::SetIsLog(true);
    sdk::SdkTest::NeedLog = true;
  }
  int64_t DeviceSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock->UtcNow().time_since_epoch())
        .count();
  }
  std::vector<std::string> LinesWith(const std::string& part) {
    std::vector<std::string> out;
    for (const auto& e : log->entries())
      if (e.text.find(part) != std::string::npos) out.push_back(e.text);
    return out;
  }

  engine::ScopedLogCapture log;
  engine::Engine engine;
  engine::HeadlessDriver driver{engine, 0.25};
  engine::ManualClock* clock = nullptr;
  CountingSettings* settings = nullptr;
};

class ShellFixture : public ::testing::Test, public ShellWorld {};
