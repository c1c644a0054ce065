/*
 * Builds each world skin on first request and hands out the same component afterwards. The cache
 * holds references rather than owning pointers, so a destroyed skin is noticed and built again.
 */
#include "battle/WorldSkin.h"

#include <map>

#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/resources/Resources.h"

namespace {

// The skins built this run, by path, under one inactive holder kept across scene loads.
struct SkinCache {
  engine::Ref<engine::Object> holder;
  std::map<std::string, engine::Ref<WorldSkin>, std::less<>> skins;
};

engine::Object& Holder(SkinCache& cache) {
  if (engine::Object* live = cache.holder.get()) return *live;
  engine::Object* holder = engine::Object::Create("WorldSkins");
  engine::Object::DontDestroyOnLoad(holder);
  holder->SetActive(false);
  cache.holder = holder->ref();
  // The old skins were children of the lost holder, so their entries are dropped with it.
  cache.skins.clear();
  return *holder;
}

}  // namespace

const WorldSkin* WorldSkin::Load(std::string_view path) {
  SkinCache& cache = engine::RunState<SkinCache>();
  engine::Object& holder = Holder(cache);
  if (const auto it = cache.skins.find(path); it != cache.skins.end())
    if (WorldSkin* kept = it->second.get()) return kept;
  // A miss is not remembered, so a template registered later is still found.
  if (!engine::Resources::HasTemplate(path)) return nullptr;
  engine::Object* built = engine::Resources::Instantiate(path, &holder);
  WorldSkin* skin = built ? built->GetComponent<WorldSkin>() : nullptr;
  if (!skin) {
    if (built) engine::Object::Destroy(built);
    return nullptr;
  }
  // Overwrites an entry whose skin has died; a plain insert would keep the dead one.
  cache.skins.insert_or_assign(std::string(path), engine::Ref<WorldSkin>(skin));
  return skin;
}
