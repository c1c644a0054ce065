#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// The containers of the saved records. Managers keep references to the records they change, so
// every record must stay where it is while others are added or removed: lists are node lists,
// and maps keep their entries in a node list too (in the order they were first added, which is
// the order they are written in) with an index beside it.

template <class T>
using RecordList = std::list<T>;

template <class V>
class RecordMap final {
 public:
  using Entry = std::pair<const std::string, V>;
  using iterator = typename std::list<Entry>::iterator;
  using const_iterator = typename std::list<Entry>::const_iterator;

  RecordMap() = default;
  RecordMap(const RecordMap&) = delete;
  RecordMap& operator=(const RecordMap&) = delete;
  RecordMap(RecordMap&&) noexcept = default;
  RecordMap& operator=(RecordMap&&) noexcept = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  V* Find(std::string_view key) {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  const V* Find(std::string_view key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  bool Contains(std::string_view key) const { return index_.contains(key); }

  // The entry's value, added at the end with V{} when the key is new.
  V& operator[](std::string_view key) {
    if (V* found = Find(key)) return *found;
    entries_.emplace_back(std::string(key), V{});
    index_.emplace(entries_.back().first, std::prev(entries_.end()));
    return entries_.back().second;
  }
  // Sets the value in place (references to an existing entry stay valid) or adds the entry.
  V& Set(std::string_view key, V value) {
    V& slot = (*this)[key];
    slot = std::move(value);
    return slot;
  }
  bool Erase(std::string_view key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return false;
    const iterator entry = it->second;
    index_.erase(it);
    entries_.erase(entry);
    return true;
  }
  void clear() {
    index_.clear();
    entries_.clear();
  }

 private:
  std::list<Entry> entries_;
  // Views of the keys in entries_, whose nodes never move.
  std::unordered_map<std::string_view, iterator> index_;
};
