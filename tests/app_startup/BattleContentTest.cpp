// Putting the game together registers the battle's content, so a battle can build its figures
// and its world's background.
#include <gtest/gtest.h>

#include "battle/CharacterVisual.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "screens/GameScenes.h"

namespace {

TEST(BattleContent, TheGameRegistersTheFigureBombAndWorldTemplates) {
  engine::Resources::ClearTemplates();
  engine::Engine engine;
  RegisterGameScenes(engine);
  for (const char* path : {"Character", "MapObjects/BombObject", "MapObjects/BombShadow",
                           "World/w00", "World/w01", "World/w02"})
    EXPECT_TRUE(engine::Resources::HasTemplate(path)) << path;
  CharacterVisual* visual = CharacterVisual::Create("mushroom", Element::A);
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->GetIdleSprite(), "Characters/mushroom/Idle/M_U");
}

}  // namespace
