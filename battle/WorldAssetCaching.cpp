/*
 * Turns fixed tables of short names into template paths and passes them on, effects to
 * PrefabFactory and monsters to CharacterSkin. A name that cannot be loaded costs one warning and
 * the walk goes on, so a gap in the art does not hold up the remaining names. A new world needs
 * its own row in kWorldSets.
 */
#include "battle/WorldAssetCaching.h"

#include <string>
#include <vector>

#include "battle/CharacterSkin.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/utils/PrefabFactory.h"

namespace {

// The views point at string literals, which live for the whole run; a name put together at run
// time would dangle here.
struct AssetSet {
  std::string_view worldId;
  std::vector<std::string_view> monsters;
  std::vector<std::string_view> effects;
};

// clang-format off
const std::vector<std::string_view> kCommonEffects = {"FXHitImpact", "FXHitImpactCritical", "FXStars", "FXCoinsSparkling", "FXCoinsSparklingCollect", "FXStatusWeak", "FXStatusMiss", "FXStatusCritical", "FXProjectileLandWeapon03", "FXProjectileLandWeapon09"};
const AssetSet kWorldSets[] = {
    {"w00", {"mushroom", "woodlog", "acorn", "strawberry", "dragon"}, {"FXFlames"}},
    {"w01", {"skeleton", "snake", "ghost", "spider", "eye"}, {"TrailRendererLine", "FXAttackSpider", "FXPetrifyRay", "FXPetrifyTarget"}},
    {"w02", {"fishman", "leech", "mushroomToxic", "salamander", "frog"}, {"FXAttackSalamander", "FXHealing", "FXDiveSplash", "FXToxicGaz", "FXUnderwater"}},
};
// clang-format on

}  // namespace

void WorldAssetCaching::PreloadGameFX(std::string_view name) {
  const std::string path = "GameFX/" + std::string(name);
  if (!engine::Resources::HasTemplate(path)) {
    engine::Log::Warning("Failed to preload game fx: " + std::string(name));
    return;
  }
  PrefabFactory::Cache(path);
}

void WorldAssetCaching::PreloadMonster(std::string_view monsterId) {
  // "acorn" is looked up as "Characters/acornSkin".
  if (!CharacterSkin::Load("Characters/" + std::string(monsterId) + "Skin"))
    engine::Log::Warning("Failed to preload monster: " + std::string(monsterId));
}

void WorldAssetCaching::PreloadAssets(std::string_view worldId) {
  for (std::string_view effect : kCommonEffects) PreloadGameFX(effect);
  for (const AssetSet& set : kWorldSets) {
    if (set.worldId != worldId) continue;
    for (std::string_view monster : set.monsters) PreloadMonster(monster);
    for (std::string_view effect : set.effects) PreloadGameFX(effect);
    return;
  }
  // Reached only when no row matched, since a match returns from the loop. The common effects have
  // been requested by then even for an unknown id.
  engine::Log::Warning("WorldAssetCaching is missing asset preloading for world id = " +
                       std::string(worldId));
}
