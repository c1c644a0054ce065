#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A stream of 32-bit values; the default is a seeded xoshiro128**; tests may script one.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint32_t Next() = 0;
};

class SeededSource final : public RandomSource {
 public:
  explicit SeededSource(uint64_t seed);
  uint32_t Next() override;

 private:
  uint32_t s_[4];
};

// Replays the given values in a loop (tests).
class ScriptedSource final : public RandomSource {
 public:
  explicit ScriptedSource(std::vector<uint32_t> values) : values_(std::move(values)) {}
  uint32_t Next() override;

 private:
  std::vector<uint32_t> values_;
  size_t next_ = 0;
};

// The engine's one shared random source. Integer ranges exclude the upper bound; float
// ranges and Value() include both ends.
class Random final {
 public:
  static void InitState(uint64_t seed);
  static void SetSource(std::unique_ptr<RandomSource> source);  // null restores a seeded source
  static RandomSource& Source();

  static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1], both ends included
  static uint32_t NextUInt();

  // Maps a raw 32-bit draw to [0, 1] with both ends reachable.
  static float UnitFromBits(uint32_t bits);
};

// Cryptographic randomness, injectable for tests. The default reads OpenSSL's generator.
class SecureRandom {
 public:
  virtual ~SecureRandom() = default;
  virtual void Fill(std::span<uint8_t> out) = 0;

  static SecureRandom& Current();
  static void SetCurrent(std::unique_ptr<SecureRandom> source);  // null restores the default
  static uint32_t NextUInt32();
};

}  // namespace engine
