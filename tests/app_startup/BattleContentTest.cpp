// Putting the game together registers the battle's content, so a battle can build its figures.
#include <gtest/gtest.h>

#include "battle/CharacterVisual.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "screens/GameScenes.h"

namespace {

TEST(BattleContent, TheGameRegistersTheFigureAndBombTemplates) {
  engine::Resources::ClearTemplates();
  engine::Engine engine;
  RegisterGameScenes(engine);
  for (const char* path : {"Character", "MapObjects/BombObject", "MapObjects/BombShadow"})
    EXPECT_TRUE(engine::Resources::HasTemplate(path)) << path;
  CharacterVisual* visual = CharacterVisual::Create("mushroom", Element::A);
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->GetIdleSprite(), "Characters/mushroom/Idle/M_U");
}

}  // namespace
