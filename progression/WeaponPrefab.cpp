/*
 * Loads weapon assets by path and keeps the copies for the run. Load asks the run's cache first,
 * then instantiates the template under a shared inactive holder and remembers the component it
 * finds at the root. A failed load is not remembered, so the next call for that path tries again.
 */
#include "progression/WeaponPrefab.h"

#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/resources/Resources.h"

namespace {

// The loaded assets of this run, kept under one inactive object that outlives scene loads, so
// they take no part in the frame or the physics.
struct PrefabCache {
  // Both the holder and the assets are kept as Refs and tested through get() before use, because
  // the objects can be destroyed while the cache lives on.
  engine::Ref<engine::Object> holder;
  std::map<std::string, engine::Ref<WeaponPrefab>, std::less<>> loaded;
};

engine::Object& Holder(PrefabCache& cache) {
  if (engine::Object* holder = cache.holder.get()) return *holder;
  engine::Object* holder = engine::Object::Create("WeaponPrefabs");
  // Switched off before it is returned, so each copy is made under an inactive parent.
  holder->SetActive(false);
  engine::Object::DontDestroyOnLoad(holder);
  cache.holder = engine::Ref<engine::Object>(holder);
  // A new holder means the old one is gone, and the entries made under it go too.
  cache.loaded.clear();
  return *holder;
}

}  // namespace

std::string WeaponPrefab::PathFor(std::string_view weaponId) {
  const std::string id(weaponId);
  return "Weapons/" + id + "/" + id;
}

WeaponPrefab* WeaponPrefab::Load(std::string_view path) {
  PrefabCache& cache = engine::RunState<PrefabCache>();
  engine::Object& holder = Holder(cache);
  // An entry whose asset has been destroyed falls through to a fresh load.
  if (const auto it = cache.loaded.find(path); it != cache.loaded.end())
    if (WeaponPrefab* prefab = it->second.get()) return prefab;
  if (!engine::Resources::HasTemplate(path)) {
    engine::Log::Warning("Failed to load the weapon asset '" + std::string(path) +
                         "': no such template");
    return nullptr;
  }
  engine::Object* copy = engine::Resources::Instantiate(path, &holder);
  auto* prefab = copy ? copy->GetComponent<WeaponPrefab>() : nullptr;
  if (!prefab) {
    engine::Log::Warning("Failed to load the weapon asset '" + std::string(path) +
                         "': its root has no WeaponPrefab");
    // Without this, each retry of a bad template would leave another useless copy under the
    // holder.
    if (copy) engine::Object::DestroyImmediate(copy);
    return nullptr;
  }
  // Overwrites, because a dead entry may still stand under this path and a plain insert would keep
  // it.
  cache.loaded.insert_or_assign(std::string(path), engine::Ref<WeaponPrefab>(prefab));
  return prefab;
}
