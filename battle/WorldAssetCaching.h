#pragma once

#include <string_view>

// Loads a world's monster skins and effects ahead of its battle, so the first spawn does not
// wait for them: the common effects, then the world's own set. Nothing is kept here; the loads
// only fill the caches of the skins and templates.
class WorldAssetCaching final {
 public:
  static void PreloadAssets(std::string_view worldId);

 private:
  static void PreloadGameFX(std::string_view name);
  static void PreloadMonster(std::string_view monsterId);
};
