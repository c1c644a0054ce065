/*
 * Turns draws from the engine's random source into chances, integers and weighted picks. The
 * weighted calls share one path: the weights are totalled in 64 bits, Roll draws a number up to
 * that total, and a running sum finds the index. The value and ratio calls then apply this index
 * to an array, so weights and ratios are matched by position.
 */
#include "shell/framework/RandomUtil.h"

#include <limits>

namespace Master {

bool RandomUtil::IsInChance(double p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  // For p = 0.25 the limit is 250000, so draws 0 to 249999 pass. The cast cuts off the fraction: a
  // p below one millionth gives limit 0 and never passes.
  return engine::Random::Range(0, 1000000) < static_cast<int>(p * 1000000);
}

int RandomUtil::FromTo(int min, int max) {
  // Here max is included while Range leaves out its top, so FromTo(1, 6) draws from Range(1, 7).
  if (max < std::numeric_limits<int>::max()) return engine::Random::Range(min, max + 1);
  // max + 1 does not fit an int: the same multiply-shift draw on a 64-bit span.
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min + 1);
  // The high half of the product is below span, so the result stays within min and max. The 64-bit
  // type is needed because the full int range has a span of 2^32.
  const uint64_t r = (static_cast<uint64_t>(engine::Random::NextUInt()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

int RandomUtil::Roll(int64_t total) {
  // The largest int is refused as well, because the exclusive top below is total + 1.
  if (total >= std::numeric_limits<int>::max())
    throw std::overflow_error("the weights total more than an int holds");
  return engine::Random::Range(1, static_cast<int>(total) + 1);
}

int RandomUtil::RandomWeightIndex(std::span<const int> array, std::string_view name) {
  int64_t total = 0;
  for (int w : array) total += w;
  if (total <= 0) {
    Log(name, "totalKey:" + std::to_string(total));
    return 0;
  }
  const int roll = Roll(total);
  int64_t sum = 0;
  int result = 0;
  for (size_t i = 0; i < array.size(); ++i) {
    // Weights 2, 3, 5 total 10: rolls 1 to 2 give index 0, 3 to 5 give 1, and 6 to 10 give 2. A
    // zero weight leaves the sum as it was, so its index is never picked.
    sum += array[i];
    if (sum >= roll) {
      result = static_cast<int>(i);
      break;
    }
  }
  Log(name, "randomKey:" + std::to_string(roll) + ", totalKey:" + std::to_string(sum) +
                ",weightArray:" + Joined(array) + ",index:" + std::to_string(result));
  return result;
}

int RandomUtil::RandomWeightValue(std::span<const int> array, std::string_view name) {
  const int index = RandomWeightIndex(array, name);
  // An empty array also yields index 0, so this check must come before the access.
  if (static_cast<size_t>(index) >= array.size())
    throw std::out_of_range("RandomWeightValue of an empty array");
  return array[static_cast<size_t>(index)];
}

int RandomUtil::GetRandomByWeight(std::span<const int> weightArray, std::span<const int> ratioArray,
                                  std::string_view name) {
  const int index = RandomWeightIndex(weightArray, name);
  // Weights without a positive total select the first ratio. The check follows the roll, so a
  // throw here may already have used up a draw.
  if (static_cast<size_t>(index) >= ratioArray.size())
    throw std::out_of_range("no ratio at the weighted index " + std::to_string(index));
  const int target = ratioArray[static_cast<size_t>(index)];
  Log(name, "target:" + std::to_string(target) + "--ratioArray:" + Joined(ratioArray) +
                "--index:" + std::to_string(index));
  return target;
}

double RandomUtil::GetRandomByWeight(std::span<const int> weightArray,
                                     std::span<const double> ratioArray, std::string_view name) {
  const int index = RandomWeightIndex(weightArray, name);
  if (static_cast<size_t>(index) >= ratioArray.size())
    throw std::out_of_range("no ratio at the weighted index " + std::to_string(index));
  const double target = ratioArray[static_cast<size_t>(index)];
  Log(name, "target:" + Util::Text(target));
  return target;
}

bool RandomUtil::GetRandomProb(int prob, std::string_view key) {
  // Drawn outside the log check, so turning the log on does not shift the random sequence.
  const int draw = engine::Random::Range(1, 10000);
  if (Util::IsLog())
    Util::LogDebug(std::string(key) + "-RandomProb > ",
                   {"几率:" + std::to_string(prob) + " 随机值:" + std::to_string(draw) + " 总值" +
                    std::to_string(10000)});
  return prob >= draw;
}

void RandomUtil::Log(std::string_view name, const std::string& text) {
  if (!name.empty() && Util::IsLog()) Util::LogDebug(name, {text});
}

std::string RandomUtil::Joined(std::span<const int> values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ",";
    out += std::to_string(values[i]);
  }
  return out;
}

}  // namespace Master
