#pragma once

#include <cstddef>
#include <string>

#include "engine/crypto/CryptoResult.h"

namespace engine {

// n characters drawn uniformly and independently from A–Z, a–z, 0–9 (in that order, 62 in
// all), out of engine::SecureRandom. A byte maps to its remainder by 62; bytes from 248 up are
// drawn again, since 248 = 4 × 62 is the largest multiple that a byte holds and anything above it
// would favour the first eight characters. Fails when the secure source does.
CryptoResult<std::string> RandomAlphanumeric(size_t n);

}  // namespace engine
