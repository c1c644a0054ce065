#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Items with integer weights; Pick draws one with probability weight / (sum of positive weights).
// Items of weight 0 or less stay in the list but are never picked while another weighs more.
template <class T>
class WeightedList final {
 public:
  struct WeightItem {
    T Item;
    int Weight;
  };

  void Add(T item, int weight) { _list.push_back(WeightItem{std::move(item), weight}); }

  // One draw of engine::Random::Range(0, W). With no positive weight, the first item and no draw.
  // An empty list gives a default T with a warning.
  T Pick() const;

  // The items in insertion order, copied so that the caller may change the list meanwhile.
  std::vector<T> GetEnumerator() const;
  const std::vector<WeightItem>& Items() const { return _list; }
  int Count() const { return static_cast<int>(_list.size()); }

 private:
  std::vector<WeightItem> _list;
};

template <class T>
T WeightedList<T>::Pick() const {
  if (_list.empty()) {
    engine::Log::Warning("Failed to pick from weighted list: it is empty");
    return T{};
  }
  // Summed wide: weights are not checked when added, and an int sum could overflow.
  int64_t total = 0;
  for (const auto& w : _list)
    if (w.Weight > 0) total += w.Weight;
  if (total <= 0) return _list.front().Item;
  const int64_t limit = std::min<int64_t>(total, std::numeric_limits<int>::max());
  const int64_t r = engine::Random::Range(0, static_cast<int>(limit));
  int64_t cumulative = 0;
  for (const auto& w : _list) {
    if (w.Weight <= 0) continue;
    cumulative += w.Weight;
    if (cumulative > r) return w.Item;
  }
  return _list.back().Item;  // not reached: r < total
}

template <class T>
std::vector<T> WeightedList<T>::GetEnumerator() const {
  std::vector<T> items;
  items.reserve(_list.size());
  for (const auto& w : _list) items.push_back(w.Item);
  return items;
}
