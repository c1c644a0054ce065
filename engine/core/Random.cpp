/*
 * Draws game values from one replaceable 32-bit source and secure bytes from a separate one. Both
 * live in RunState slots and are reached through SharedSource and SharedSecure, so a replacement
 * serves every later draw. Integer and float draws advance the same game source: adding or
 * reordering calls shifts what later callers get from a given seed.
 */
#include "engine/core/Random.h"

#include <openssl/rand.h>

#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

struct SharedSourceSlot {
  std::unique_ptr<RandomSource> source = std::make_unique<SeededSource>(0x5eed);
};
std::unique_ptr<RandomSource>& SharedSource() { return RunState<SharedSourceSlot>().source; }

class OpenSslRandom final : public SecureRandom {
 public:
  void Fill(std::span<uint8_t> out) override {
    if (out.empty()) return;
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
      // No entropy means no safe identifiers or shuffles; refuse rather than fake it.
      Log::Error("Failed to draw secure random bytes: OpenSSL RAND_bytes failed");
      throw std::runtime_error("secure random source failed");
    }
  }
};

struct SharedSecureSlot {
  std::unique_ptr<SecureRandom> source = std::make_unique<OpenSslRandom>();
};
std::unique_ptr<SecureRandom>& SharedSecure() { return RunState<SharedSecureSlot>().source; }

}  // namespace

SeededSource::SeededSource(uint64_t seed) {
  uint64_t x = seed;
  // SplitMix advances x on each call and scatters even seed 0; a state of four zero words would
  // make Next return 0 forever.
  for (auto& s : s_) s = static_cast<uint32_t>(SplitMix(x));
}

uint32_t SeededSource::Next() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

uint32_t ScriptedSource::Next() {
  // An empty script would otherwise index out of bounds and take a modulo by zero.
  if (values_.empty()) return 0;
  uint32_t v = values_[next_];
  next_ = (next_ + 1) % values_.size();
  return v;
}

void Random::InitState(uint64_t seed) { SharedSource() = std::make_unique<SeededSource>(seed); }

void Random::SetSource(std::unique_ptr<RandomSource> source) {
  SharedSource() = source ? std::move(source) : std::make_unique<SeededSource>(0x5eed);
}

// The reference dies once InitState or SetSource replaces the source, so fetch it anew rather than
// keep it.
RandomSource& Random::Source() { return *SharedSource(); }

uint32_t Random::NextUInt() { return Source().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since INT_MAX minus a negative minimum overflows int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the draw uniform enough for game ranges and never reaches span.
  const uint64_t r = (static_cast<uint64_t>(Source().Next()) * span) >> 32;
  // For min 3, max 13 and a draw of 0x80000000, span is 10, r is 5 and the result 8.
  return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::UnitFromBits(uint32_t bits) {
  // 24 significant bits: 0 maps to 0.0f and 0xFFFFFFFF to exactly 1.0f.
  return static_cast<float>(bits >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Value() { return UnitFromBits(Source().Next()); }

float Random::Range(float minInclusive, float maxInclusive) {
  const float u = Value();
  // Returns the bound itself, as rounding in the sum below could miss it.
  if (u >= 1.0f) return maxInclusive;
  return minInclusive + (maxInclusive - minInclusive) * u;
}

SecureRandom& SecureRandom::Current() { return *SharedSecure(); }

void SecureRandom::SetCurrent(std::unique_ptr<SecureRandom> source) {
  SharedSecure() = source ? std::move(source) : std::make_unique<OpenSslRandom>();
}

uint32_t SecureRandom::NextUInt32() {
  uint8_t b[4];
  Current().Fill(b);
  uint32_t v;
  std::memcpy(&v, b, 4);
  return v;
}

}  // namespace engine
