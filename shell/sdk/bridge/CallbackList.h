#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

namespace sdk::bridge {

// The callbacks of one kind that a bridge holds. Adding appends (the same callback twice is called
// twice), removing drops the first equal entry. Callers walk a snapshot, so a callback may add or
// remove callbacks while it runs; counterparts may report from any thread.
template <class Cb>
class CallbackList final {
 public:
  void Add(const Cb& cb) {
    std::lock_guard lock(mutex_);
    items_.push_back(cb);
  }
  void Remove(const Cb& cb) {
    std::lock_guard lock(mutex_);
    auto it = std::find(items_.begin(), items_.end(), cb);
    if (it != items_.end()) items_.erase(it);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
  }
  std::vector<Cb> Snapshot() const {
    std::lock_guard lock(mutex_);
    return items_;
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Cb> items_;
};

}  // namespace sdk::bridge
