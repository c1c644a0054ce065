#pragma once

#include <any>
#include <map>
#include <string>

// Objects shared by key across the shell, for the run of the engine (engine::RunState).
class ShareObject final {
 public:
  // Replaces a value under the same key.
  static void Add(const std::string& key, std::any value);
  // The value, or an empty std::any when absent.
  static std::any Get(const std::string& key);
  // The value as T, or null when absent or of another type.
  template <class T>
  static const T* GetAs(const std::string& key) {
    auto it = objs().find(key);
    return it == objs().end() ? nullptr : std::any_cast<T>(&it->second);
  }
  static bool ContainsKey(const std::string& key);
  static bool Has(const std::string& key) { return ContainsKey(key); }
  static void Remove(const std::string& key);
  static void Clear();
  static std::map<std::string, std::any>& objs();
};
