#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkConst.h"
#include "shell/sdk/SdkTest.h"
#include "shell/sdk/bridge/BuiltInBridge.h"
#include "shell/sdk/bridge/Mgr.h"
#include "tests/support/TempFolder.h"

// A built-in bridge whose text answers can be set by key (the device language, the network
// country); every other answer is the built-in one.
class AnswerBridge final : public sdk::bridge::BuiltInBridge {
 public:
  AnswerBridge() : BuiltInBridge(Values{}, AbValues()) {}
  std::map<std::string, std::string> strings;
  std::string GetString(const std::string& key, int i, const std::string& s) override {
    if (auto it = strings.find(key); it != strings.end()) return it->second;
    return BuiltInBridge::GetString(key, i, s);
  }
  std::string className() const override { return "AnswerBridge"; }

 private:
  static const nlohmann::ordered_json& AbValues() {
    static const nlohmann::ordered_json none = nlohmann::ordered_json::object();
    return none;
  }
};

// A scripted random source that counts its draws.
class CountingSource final : public engine::RandomSource {
 public:
  explicit CountingSource(std::vector<uint32_t> values) : values_(std::move(values)) {}
  uint32_t Next() override {
    const uint32_t v = values_.empty() ? 0 : values_[draws % values_.size()];
    ++draws;
    return v;
  }
  size_t draws = 0;

 private:
  std::vector<uint32_t> values_;
};

// The raw draw that engine::Random::Range(min, min + span) maps to min + value.
inline uint32_t RawFor(uint32_t value, uint32_t span) {
  return static_cast<uint32_t>(((static_cast<uint64_t>(value) << 32) + span - 1) / span);
}

// The SDK's statics reset before and after (the shell's log switch on, SDK logging off), an
// engine, a captured log and, on request, resources read from a folder of the test's own.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : oldRoot_(engine::Resources::Root()) { sdk::Sdk::ResetForTest(); }
  ~ShellTest() override {
    sdk::Sdk::ResetForTest();
    engine::Resources::SetRoot(oldRoot_);
  }

  // Resources from the test's own folder from now on.
  void UseOwnResources() { engine::Resources::SetRoot(assets.path()); }
  AnswerBridge& InstallBridge() {
    auto bridge = std::make_unique<AnswerBridge>();
    AnswerBridge& ref = *bridge;
    sdk::bridge::Mgr::SetBridgeForTest(std::move(bridge));
    return ref;
  }
  // SDK messages ("Skelvan:" + text) are written from now on.
  static void ShowSdkLog() { sdk::SdkTest::NeedLog = true; }

  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& e : log.entries()) out.push_back(e.text);
    return out;
  }
  std::string AllLines() const {
    std::string out;
    for (const auto& e : log.entries()) out += e.text + "\n";
    return out;
  }

  engine::ScopedLogCapture logCapture;
  engine::CapturingLogSink& log = logCapture.sink();
  engine::testing_support::TempFolder assets;
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};

 private:
  std::filesystem::path oldRoot_;
};
