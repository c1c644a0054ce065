/*
 * Builds a random string by mapping secure random bytes to a 62-character alphabet, drawing again
 * for rejected bytes.
 */
#include "engine/crypto/RandomAlphanumeric.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <span>

#include "engine/core/Random.h"

namespace engine {

CryptoResult<std::string> RandomAlphanumeric(size_t n) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr unsigned kCount = sizeof(kAlphabet) - 1;
  static constexpr unsigned kLimit = 256 / kCount * kCount;  // 248
  std::string out;
  out.reserve(n);
  std::array<uint8_t, 64> bytes;
  try {
    // For n = 100 the first round draws 64 bytes; if 2 are rejected, the next draws 38. For n = 0
    // the source is not touched.
    while (out.size() < n) {
      // Draw what is still missing; the few rejected bytes are made up in the next round.
      const std::span<uint8_t> draw(bytes.data(), std::min(bytes.size(), n - out.size()));
      SecureRandom::Current().Fill(draw);
      for (uint8_t b : draw) {
        if (b < kLimit) out += kAlphabet[b % kCount];
      }
    }
  } catch (const std::exception&) {
    // Characters gathered so far are dropped, so a caller never gets a short string.
    return CryptoResult<std::string>::Failure("the secure random source failed");
  }
  return out;
}

}  // namespace engine
