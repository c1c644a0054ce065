#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// A pool of reusable objects made by a factory. T is a handle: the objects belong to their
// scene and the pool only keeps track of which are free, so scene objects are held as
// engine::Ref (a scene load may take them between frames). A default-constructed T stands for
// "none".
//
// GetObject and ReleaseObject hold the pool's lock for their whole body; the counts and
// GetItemAt take none (all callers run on the main thread).
template <class T>
class ObjectPool final {
 public:
  // Throws std::out_of_range for a fixed pool of size <= 0 and std::invalid_argument for a
  // negative size; those are programming errors of the caller.
  ObjectPool(std::function<T()> create, std::string name, int size, bool isDynamic);

  // The last free object; when none is free, a dynamic pool warns and makes one, a fixed pool
  // gives none.
  T GetObject();
  // Puts obj back on the free list, also when it was never handed out. Releasing an object that
  // is already free only warns, so one object is never handed out twice.
  void ReleaseObject(T obj);

  // The in-use object at index, or none with a warning when index is out of range.
  T GetItemAt(int index) const;
  int InUseCount() const { return static_cast<int>(_inUse.size()); }
  int AvailableCount() const { return static_cast<int>(_available.size()); }

 private:
  void PopulatePool();

  int _size;
  bool _isDynamic;
  std::function<T()> _create;
  std::vector<T> _available;
  std::vector<T> _inUse;
  std::string _name;
  std::mutex _lock;
};

template <class T>
ObjectPool<T>::ObjectPool(std::function<T()> create, std::string name, int size, bool isDynamic)
    : _size(size), _isDynamic(isDynamic), _create(std::move(create)), _name(std::move(name)) {
  if (size <= 0 && !isDynamic)
    throw std::out_of_range("Size must be larger than zero if pool is not dynamic.");
  if (size < 0) throw std::invalid_argument("Failed to create pool '" + _name + "': negative size");
  _available.reserve(static_cast<size_t>(size));
  PopulatePool();
}

template <class T>
void ObjectPool<T>::PopulatePool() {
  for (int i = 0; i < _size; ++i) _available.push_back(_create());
}

template <class T>
T ObjectPool<T>::GetObject() {
  std::lock_guard<std::mutex> guard(_lock);
  T obj{};
  if (!_available.empty()) {
    obj = std::move(_available.back());
    _available.pop_back();
  } else if (_isDynamic) {
    engine::Log::Warning("PoolObjet isn't big enough for " + _name);
    obj = _create();
  } else {
    return obj;
  }
  _inUse.push_back(obj);
  return obj;
}

template <class T>
void ObjectPool<T>::ReleaseObject(T obj) {
  std::lock_guard<std::mutex> guard(_lock);
  if (std::find(_available.begin(), _available.end(), obj) != _available.end()) {
    engine::Log::Warning("Failed to release object to pool '" + _name + "': it is already free");
    return;
  }
  if (auto it = std::find(_inUse.begin(), _inUse.end(), obj); it != _inUse.end()) _inUse.erase(it);
  _available.push_back(std::move(obj));
}

template <class T>
T ObjectPool<T>::GetItemAt(int index) const {
  if (index < 0 || index >= InUseCount()) {
    engine::Log::Warning("Failed to get item " + std::to_string(index) + " of pool '" + _name +
                         "': out of range");
    return T{};
  }
  return _inUse[static_cast<size_t>(index)];
}
