#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "shell/framework/Util.h"

namespace Master {

// Random choices on the engine's shared source, each with a fixed draw: integer ranges exclude
// their top (engine::Random::Range), real ranges and value include both ends. Operations that
// take a name write a debug line about their draw under that name (when it is not empty and
// the shell's log is on). Collections are any random-access range (a vector, an array, a span).
class RandomUtil final {
 public:
  template <class T>
  using Weight = std::function<int(const T&)>;
  template <class T>
  using WeightD = std::function<double(const T&)>;
  template <class T>
  using WeightArray = std::function<std::vector<int>(const T&)>;

  // False at or below 0 and true at or above 1 without a draw; else one draw in [0, 999999].
  static bool IsInChance(double p);
  static int Range(int min, int max) { return engine::Random::Range(min, max); }
  static int FromTo(int min, int max);
  static float FromTo(float min, float max) { return engine::Random::Range(min, max); }
  static float Range(float min, float max) { return engine::Random::Range(min, max); }
  static int sign() { return engine::Random::Range(0, 2) == 1 ? 1 : -1; }
  static float value() { return engine::Random::Value(); }

  // An index with probability proportional to its weight: roll in [1, total], the first index
  // whose running sum reaches it. No positive total gives 0 without a draw.
  static int RandomWeightIndex(std::span<const int> array, std::string_view name = {});
  static int RandomWeightValue(std::span<const int> array, std::string_view name = {});
  // The ratio at the weighted index; a ratio list too short throws std::out_of_range.
  static int GetRandomByWeight(std::span<const int> weightArray, std::span<const int> ratioArray,
                               std::string_view name = {});
  static double GetRandomByWeight(std::span<const int> weightArray,
                                  std::span<const double> ratioArray, std::string_view name = {});
  // prob in ten-thousandths against a draw in [1, 9999]: 0 never passes, 9999 and above always.
  static bool GetRandomProb(int prob, std::string_view key = {});

  template <class T>
  static T RandomAorB(T a, T b) {
    return sign() == 1 ? std::move(a) : std::move(b);
  }
  // An element at a drawn index; an empty collection throws std::out_of_range.
  template <std::ranges::random_access_range C>
  static auto ArrayRandom(const C& items) -> std::ranges::range_value_t<C>;
  // Each element exchanged with an earlier one, from the last down: a random cyclic
  // permutation, so with two or more elements none stays in its place.
  template <class C>
  static C& Shuffle(C& cards);
  // An element with probability proportional to its weight; the element type's default when
  // the weights total less than 1.
  template <std::ranges::random_access_range C, class W>
  requires std::invocable < const W&, const std::ranges::range_value_t<C>
  & > static auto GetRandomByWeight(const C& weightList, const W& weight,
                                    std::string_view name = {}) -> std::ranges::range_value_t<C>;
  // Scanning from the last element, the first whose condition value is at most condition;
  // else the first element. An empty collection throws std::out_of_range.
  template <std::ranges::random_access_range C, class F, class V>
  static auto GetSuitData(const C& collection, const F& conditionFun, V condition,
                          std::string_view name = {}) -> std::ranges::range_value_t<C>;
  // The suited entry's weights pick the ratio (int or double ratios).
  template <std::ranges::random_access_range C, class F, class A, std::ranges::contiguous_range R,
            class V>
  static auto GetRandomByWeight(const C& array, const F& conditionFun, const A& conditionArrayFun,
                                const R& ratioArray, V condition, std::string_view name = {})
      -> std::ranges::range_value_t<R>;

 private:
  static void Log(std::string_view name, const std::string& text);
  // A roll in [1, total]; a total beyond an int throws std::overflow_error.
  static int Roll(int64_t total);
  static std::string Joined(std::span<const int> values);
};

template <std::ranges::random_access_range C>
auto RandomUtil::ArrayRandom(const C& items) -> std::ranges::range_value_t<C> {
  const auto count = static_cast<int>(std::ranges::size(items));
  const int index = engine::Random::Range(0, count);
  if (index >= count) throw std::out_of_range("ArrayRandom of an empty collection");
  return *(std::ranges::begin(items) + index);
}

template <class C>
C& RandomUtil::Shuffle(C& cards) {
  auto first = std::ranges::begin(cards);
  for (auto i = static_cast<int>(std::ranges::size(cards)) - 1; i >= 0; --i) {
    const int j = engine::Random::Range(0, i);
    std::iter_swap(first + i, first + j);
  }
  return cards;
}

template <std::ranges::random_access_range C, class W>
requires std::invocable < const W&, const std::ranges::range_value_t<C>
& > auto RandomUtil::GetRandomByWeight(const C& weightList, const W& weight, std::string_view name)
        -> std::ranges::range_value_t<C> {
  using T = std::ranges::range_value_t<C>;
  int64_t total = 0;
  for (const T& item : weightList) total += weight(item);
  if (total < 1) {
    Log(name, "totalKey:" + std::to_string(total));
    return T{};
  }
  const int roll = Roll(total);
  Log(name, "randomKey:" + std::to_string(roll) + ", totalKey:" + std::to_string(total));
  int64_t sum = 0;
  for (const T& item : weightList) {
    sum += weight(item);
    if (sum >= roll) {
      Log(name, "totalWeight:" + Util::Text(item));
      return item;
    }
  }
  return T{};
}

template <std::ranges::random_access_range C, class F, class V>
auto RandomUtil::GetSuitData(const C& collection, const F& conditionFun, V condition,
                             std::string_view name) -> std::ranges::range_value_t<C> {
  const size_t count = std::ranges::size(collection);
  if (count == 0) throw std::out_of_range("GetSuitData of an empty collection");
  auto first = std::ranges::begin(collection);
  size_t found = 0;
  for (size_t i = count; i-- > 0;) {
    if (conditionFun(*(first + static_cast<std::ptrdiff_t>(i))) <= condition) {
      found = i;
      break;
    }
  }
  const auto& result = *(first + static_cast<std::ptrdiff_t>(found));
  Log(name, "condition:" + Util::Text(condition) + "--result:" + Util::Text(result));
  return result;
}

template <std::ranges::random_access_range C, class F, class A, std::ranges::contiguous_range R,
          class V>
auto RandomUtil::GetRandomByWeight(const C& array, const F& conditionFun,
                                   const A& conditionArrayFun, const R& ratioArray, V condition,
                                   std::string_view name) -> std::ranges::range_value_t<R> {
  using Ratio = std::ranges::range_value_t<R>;
  const std::vector<int> weights =
      conditionArrayFun(GetSuitData(array, conditionFun, condition, name));
  return GetRandomByWeight(std::span<const int>(weights), std::span<const Ratio>(ratioArray), name);
}

}  // namespace Master
