/*
 * Turns a resource path into a new object, checking a remembered template against the resources
 * again at each use. CreatePrefab tries the caller's source, or the cached one when none is given,
 * then the path itself. It reads the cache but does not fill it; Cache does that.
 */
#include "foundation/utils/PrefabFactory.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"

std::map<std::string, PrefabFactory::Template, std::less<>>& PrefabFactory::CacheMap() {
  static std::map<std::string, Template, std::less<>> cache;
  return cache;
}

bool PrefabFactory::IsLive(const Template& t) { return t && engine::Resources::HasTemplate(*t); }

engine::Object* PrefabFactory::CreatePrefab(std::string_view path, Template source) {
  if (!path.empty()) {
    if (!source) {
      const auto it = CacheMap().find(path);
      if (it != CacheMap().end()) source = it->second;
    }
    if (!IsLive(source) && engine::Resources::HasTemplate(path)) source = std::string(path);
    if (IsLive(source)) return engine::Resources::Instantiate(*source);
  }
  engine::Log::Warning("Sprite instance creation failed. Prefab doesn't exist: " +
                       std::string(path));
  return nullptr;
}

void PrefabFactory::Cache(std::string_view path) {
  const auto it = CacheMap().find(path);
  if (it != CacheMap().end() && IsLive(it->second)) return;
  // A failed lookup is kept as an empty template, which is never live, so a later call looks
  // again.
  Template found =
      engine::Resources::HasTemplate(path) ? Template(std::string(path)) : std::nullopt;
  CacheMap().insert_or_assign(std::string(path), std::move(found));
}

void PrefabFactory::ClearCache() { CacheMap().clear(); }
