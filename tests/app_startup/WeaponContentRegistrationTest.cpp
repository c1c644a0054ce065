// Putting the game together registers the weapons' templates, so the battle finds each weapon's
// asset.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "foundation/tables/WeaponConfigs.h"
#include "progression/WeaponPrefab.h"
#include "screens/GameScenes.h"

namespace {

TEST(WeaponContentRegistration, TheGameRegistersEveryWeaponsAsset) {
  // Starts with no templates, so those found below come from RegisterGameScenes() and not from an
  // earlier test in the same process.
  engine::Resources::ClearTemplates();
  engine::Engine engine;
  engine::Object::Create("Configs");
  RegisterGameScenes(engine);
  for (const WeaponConfig* row : WeaponConfigs::Instance().GetConfigs()) {
    const std::string path = WeaponPrefab::PathFor(row->Id);
    EXPECT_TRUE(engine::Resources::HasTemplate(path)) << path;
    const WeaponPrefab* prefab = WeaponPrefab::Load(path);
    ASSERT_NE(prefab, nullptr) << path;
    // The prefab names a second asset, its shape field. Having the weapon's own template is not
    // enough: a new weapon needs both registered.
    EXPECT_TRUE(engine::Resources::HasTemplate(prefab->ShapeField)) << prefab->ShapeField;
  }
}

}  // namespace
