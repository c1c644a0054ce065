#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

// Makes objects from the templates registered with the engine's resources, with a cache of
// looked-up templates. A template is named by its resource path.
class PrefabFactory final {
 public:
  using Template = std::optional<std::string>;

  static engine::Object* CreatePrefab(std::string_view path) {
    return CreatePrefab(path, std::nullopt);
  }
  // A copy of source, or of the cached or registered template at path; null with the warning
  // "Sprite instance creation failed. Prefab doesn't exist: <path>" for an empty path or when
  // there is no template.
  static engine::Object* CreatePrefab(std::string_view path, Template source);
  // Looks the template at path up and keeps the answer, unless a live one is kept already.
  static void Cache(std::string_view path);
  static void ClearCache();

 private:
  static bool IsLive(const Template& t);
  static std::map<std::string, Template, std::less<>>& CacheMap();
};
