#include "progression/Reward.h"

#include <typeinfo>

#include "engine/core/Random.h"
#include "engine/core/TypeName.h"

std::string Reward::ToString() const { return engine::TypeName(typeid(*this)); }

bool Reward::CheckOdds() const {
  if (percentage01 == 0.0f || percentage01 == 1.0f) return true;
  // The top 24 bits over 2^24: every float step of [0, 1), never 1 itself.
  const float draw = static_cast<float>(engine::Random::NextUInt() >> 8) / 16777216.0f;
  return draw < percentage01;
}
