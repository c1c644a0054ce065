#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace engine::testing_support {

// A secure random source for tests: hands out the given bytes in order and starts over at the
// end; with no bytes it fails as a broken generator would (it throws).
class ScriptedSecureRandom final : public engine::SecureRandom {
 public:
  explicit ScriptedSecureRandom(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  void Fill(std::span<uint8_t> out) override {
    if (bytes_.empty()) throw std::runtime_error("scripted secure random source has no bytes");
    for (uint8_t& b : out) {
      b = bytes_[next_];
      next_ = (next_ + 1) % bytes_.size();
      ++drawn_;
    }
  }
  size_t drawn() const { return drawn_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t next_ = 0;
  size_t drawn_ = 0;
};

// Installs a ScriptedSecureRandom as engine::SecureRandom::Current() for the scope (of the
// running engine, when there is one) and puts the default back after.
class ScopedSecureRandom final {
 public:
  explicit ScopedSecureRandom(std::vector<uint8_t> bytes) {
    auto source = std::make_unique<ScriptedSecureRandom>(std::move(bytes));
    source_ = source.get();
    engine::SecureRandom::SetCurrent(std::move(source));
  }
  ~ScopedSecureRandom() { engine::SecureRandom::SetCurrent(nullptr); }
  ScopedSecureRandom(const ScopedSecureRandom&) = delete;
  ScopedSecureRandom& operator=(const ScopedSecureRandom&) = delete;

  const ScriptedSecureRandom& source() const { return *source_; }

 private:
  ScriptedSecureRandom* source_;  // owned by the engine's slot
};

}  // namespace engine::testing_support
