#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Replays scripted bytes (then zeros) and records the size of every request.
class ScriptedSecureRandom final : public engine::SecureRandom {
 public:
  explicit ScriptedSecureRandom(std::vector<uint8_t> bytes, std::vector<size_t>* requests = nullptr)
      : bytes_(std::move(bytes)), requests_(requests) {}
  void Fill(std::span<uint8_t> out) override {
    if (requests_) requests_->push_back(out.size());
    for (uint8_t& b : out) b = next_ < bytes_.size() ? bytes_[next_++] : uint8_t{0};
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t next_ = 0;
  std::vector<size_t>* requests_;
};

// Counts the engine random draws.
class CountingSource final : public engine::RandomSource {
 public:
  explicit CountingSource(int& draws, uint32_t value = 0) : draws_(draws), value_(value) {}
  uint32_t Next() override {
    ++draws_;
    return value_;
  }

 private:
  int& draws_;
  uint32_t value_;
};

// An engine stepped at 1/8 s (exact in binary) and a captured log; the random sources a test
// installs go with its engine.
class HelpersFixture : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::HeadlessDriver driver{engine, 0.125};
  engine::ScopedLogCapture log;
};
