/*
 * Implements a bundle as an ordered list of path and asset pairs, which Unload empties for good.
 */
#include "engine/resources/AssetBundle.h"

#include <typeinfo>

#include "engine/core/TypeName.h"

namespace engine {

// Asset has virtual methods, so typeid gives the concrete class, not Asset.
std::string Asset::typeName() const { return TypeName(typeid(*this)); }

MemoryAssetBundle& MemoryAssetBundle::Add(std::string path, std::shared_ptr<Asset> asset) {
  assets_.emplace_back(std::move(path), std::move(asset));
  return *this;
}

std::vector<std::string> MemoryAssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  if (unloaded_) return out;
  for (const auto& [path, asset] : assets_) out.push_back(path);
  return out;
}

// An entry with a null asset is skipped here but still named by GetAllAssetNames, so the two
// results need not line up by index.
std::vector<std::shared_ptr<Asset>> MemoryAssetBundle::LoadAllAssets() {
  std::vector<std::shared_ptr<Asset>> out;
  if (unloaded_) return out;
  for (const auto& [path, asset] : assets_)
    if (asset) out.push_back(asset);
  return out;
}

// Marking comes before clearing, while the pointers are still at hand; assets that callers share
// stay alive.
void MemoryAssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloadAllLoadedObjects)
    for (const auto& [path, asset] : assets_)
      if (asset) asset->MarkUnloaded();
  assets_.clear();
  unloaded_ = true;
}

}  // namespace engine
