// Floating texts over the battle board: damage numbers, heal numbers spread on the real clock,
// the waves-remaining announcement, and the rising and growing texts against the game's time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFloatingTexts.h"
#include "battle/CharacterVisual.h"
#include "battle/GameState.h"
#include "engine/core/Time.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "progression/LevelData.h"
#include "progression/PlayerLevelManager.h"
#include "screens/FloatingText.h"
#include "screens/FloatingTextManager.h"
#include "screens/ScreensBattleFloatingTexts.h"
#include "tests/screens/BattleScreensFixture.h"

namespace {

class FloatingTextTest : public BattleScreensFixture {
 protected:
  void SetUp() override {
    BattleScreensFixture::SetUp();
    engine::Object* owner = engine::Object::Create("GameController");
    state = owner->AddComponent<GameState>();
    manager = owner->AddComponent<FloatingTextManager>();
    manager->Init(gameEvents, characterEvents, *state);
    // Past the first heal slot after the start.
    driver.RunFor(0.5);
  }

  static std::vector<FloatingText*> Texts() {
    return engine::Object::FindObjectsOfType<FloatingText>();
  }
  // Null both for no text and for several, so one null check in a test rules out a missing text
  // and an extra one.
  static FloatingText* OnlyText() {
    const auto texts = Texts();
    return texts.size() == 1 ? texts.front() : nullptr;
  }
  // A monster standing with its moving pivot at exactly p.
  Monster* MonsterAt(engine::Vec3 p) {
    Monster* m = MakeMonster("mushroom");
    // The texts are placed from this pivot, not from the spot MakeMonster chose, so the expected
    // positions below are worked out from p.
    if (m) m->Visual()->MovingPivot->SetPosition(p);
    return m;
  }
  static void ExpectNear(engine::Vec3 got, engine::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
  }

  // Both are components of the one GameController object, so destroying that object ends the two
  // together; these pointers own nothing.
  GameState* state = nullptr;
  FloatingTextManager* manager = nullptr;
};

TEST_F(FloatingTextTest, ADamageNumberRisesToTheRightAndEndsAtItsFade) {
  Monster* defender = MonsterAt({1, 2, 0});
  Monster* attacker = MakeMonster("acorn", {2, 0});
  ASSERT_TRUE(defender && attacker);
  characterEvents.OnDamaged(nullptr, defender, nullptr, 12);
  EXPECT_TRUE(Texts().empty()) << "no attacker, no number";

  characterEvents.OnDamaged(attacker, defender, nullptr, 12);
  FloatingText* text = OnlyText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->label()->text(), "12");
  // The number starts 1.5 above the pivot at (1, 2), on z = -3. By the end of its move it has gone
  // 0.8 right and 0.6 up, to (1.8, 4.1).
  ExpectNear(text->gameObject().position(), {1, 3.5f, -3});
  // Held as a Ref because the text destroys itself; the Ref then tests false, where the plain
  // pointer would dangle.
  const engine::Ref<engine::Object> object(&text->gameObject());
  // 0.585 s at a step of 1/60 s: the 35th frame ends the move.
  driver.Step(35);
  ExpectNear(object->position(), {1.8f, 4.1f, -3});
  // The move ends before the fade does, so something of the number must still be visible here.
  EXPECT_GT(text->label()->color().a, 0.0f);
  // Fully faded and gone at 0.65 s (the 39th frame).
  driver.Step(2);
  // 37 frames are about 0.617 s, short of the fade's end; two more make 39 / 60 = 0.65 s.
  EXPECT_TRUE(object);
  driver.Step(2);
  EXPECT_FALSE(object);
}

TEST_F(FloatingTextTest, HealsInOneFrameAreSpreadOnTheRealClock) {
  Monster* healed = MonsterAt({0, 1, 0});
  ASSERT_NE(healed, nullptr);
  const float start = engine::Time::realtimeSinceStartup();
  // No frame passes between the three heals. Each takes a slot of 0.3 s, so their texts are due at
  // 0, 0.3 and 0.6 s and the last slot ends at 0.9 s. Only the first shows at once.
  for (int i = 0; i < 3; ++i) characterEvents.OnHealed(healed, 5);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts().front()->label()->text(), "+5<sprite=1>");
  ExpectNear(Texts().front()->gameObject().position(), {0, 2, -3});
  EXPECT_NEAR(manager->lastHealingEndTime(), start + 0.9f, 1e-4);
  struct Check {
    double until;  // seconds after the heals
    size_t texts;
  };
  // clang-format off
  const Check checks[] = {
      {0.28, 1},
      {0.32, 2},
      {0.58, 2},
      {0.62, 3},
  };
  // clang-format on
  for (const Check& c : checks) {
    // The checks stand 0.02 s either side of the slots at 0.3 and 0.6 s. The last one also needs
    // the first text to be still alive, as it counts all three.
    driver.RunUntil([&] {
      return engine::Time::realtimeSinceStartup() - start >= static_cast<float>(c.until);
    });
    EXPECT_EQ(Texts().size(), c.texts) << c.until;
  }
  // A later heal waits only for what is left of the last slot: 0.9 - 0.62.
  const float now = engine::Time::realtimeSinceStartup();
  characterEvents.OnHealed(healed, 2);
  // The new slot is joined to the end of the last one: 0.9 + 0.3 = 1.2 s after the start, although
  // the heal came at about 0.62 s.
  EXPECT_NEAR(manager->lastHealingEndTime(), start + 0.9f + 0.3f, 1e-4);
  EXPECT_NEAR(manager->lastHealingEndTime() - now, 0.9f + 0.3f - (now - start), 1e-4);
}

TEST_F(FloatingTextTest, AHealJustAfterASlotWaitsAsLongAsItCameLateAndAZeroHealShowsNothing) {
  Monster* healed = MonsterAt({0, 1, 0});
  ASSERT_NE(healed, nullptr);
  const float start = engine::Time::realtimeSinceStartup();
  characterEvents.OnHealed(healed, 0);
  EXPECT_TRUE(Texts().empty());
  // A heal of zero takes no slot either, so the end time is still at its initial 0.
  EXPECT_FLOAT_EQ(manager->lastHealingEndTime(), 0.0f);
  characterEvents.OnHealed(healed, 4);
  // The gap since that 0 is at least the 0.5 s run in SetUp, long enough for this heal to show
  // without a wait.
  EXPECT_NEAR(manager->lastHealingEndTime(), start + 0.3f, 1e-4);
  // 0.1 s after that slot's end (at 1/60 s: 24 frames = 0.4 s).
  driver.Step(24);
  const float late = engine::Time::realtimeSinceStartup() - (start + 0.3f);
  characterEvents.OnHealed(healed, 4);
  // The heal comes about 0.1 s after the slot's end and waits that long again before its own 0.3
  // s: 0.4 + 0.1 + 0.3 = 0.8 s after the start.
  EXPECT_NEAR(manager->lastHealingEndTime(), engine::Time::realtimeSinceStartup() + late + 0.3f,
              1e-4);
  const size_t before = Texts().size();
  driver.Step(5);  // 0.083 s: still waiting
  EXPECT_EQ(Texts().size(), before);
  // Seven frames are about 0.117 s, past the wait of 0.1 s. The first text is still there, so the
  // count goes up by one.
  driver.Step(2);
  EXPECT_EQ(Texts().size(), before + 1);
}

TEST_F(FloatingTextTest, TheSecondOfFiveWavesAnnouncesFourRemaining) {
  const AdventureLevelConfig& row = *AdventureLevelConfigs::Instance().GetConfig("w00L02");
  std::unique_ptr<LevelData> level = LevelData::CreateCustomLevel(
      row, player().LevelManager().GetWorldData(row.WorldId), "w00L05", 5);
  ASSERT_EQ(level->GetWaveMaxCount(), 5);
  state->Init(nullptr, level.get());
  gameEvents.OnWaveStarted();
  EXPECT_TRUE(Texts().empty()) << "the first wave";
  // The count comes from the level and not from the number of events: one wave started and ended
  // leaves 5 - 1 = 4.
  level->StartWave();
  level->EndWave();
  gameEvents.OnWaveStarted();
  FloatingText* text = OnlyText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->label()->text(), "4 waves remaining!");
  ExpectNear(text->gameObject().position(), {0, 3, -8});
  engine::Object::DestroyImmediate(&text->gameObject());
  // The level belongs to this test and is freed on return, while the state lives on, so the state
  // is given null in its place first.
  state->Init(nullptr, nullptr);
}

TEST_F(FloatingTextTest, WhileTheGamesTimeStandsARisingTextStandsAndAGrowingOneGrows) {
  // Stopped before the texts are made, so neither gets any game time until the scale is set back
  // to 1.
  engine::Time::SetTimeScale(0);
  FloatingText* rising =
      FloatingText::Create("7", FloatingText::kTemplateDamage, {0, 0, -3}, {0.8f, 0.6f, -3},
                           FloatingTextFadeOutType::WhileMoving);
  FloatingText* growing =
      FloatingText::CreateScaleUp("TURN LOST!", {0, 3, -8}, engine::Color::white());
  ASSERT_TRUE(rising && growing);
  const engine::Ref<engine::Object> risingObject(&rising->gameObject());
  driver.RunFor(2);
  ASSERT_TRUE(risingObject);
  ExpectNear(rising->gameObject().position(), {0, 0, -3});
  EXPECT_FLOAT_EQ(rising->label()->color().a, 1.0f);
  // The growth runs on real time and is complete after these 2 s, while the fade waits for game
  // time.
  EXPECT_NEAR(growing->gameObject().localScale().x, FloatingText::kGrowScale, 1e-4);
  // Time runs again: the growing text ends 1.5 s of game time after it began.
  engine::Time::SetTimeScale(1);
  const engine::Ref<engine::Object> growingObject(&growing->gameObject());
  // 1.4 s leaves the text partly faded; 0.12 s more makes 1.52 s, past its end at 1.5 s. The
  // rising text needs only 0.65 s of game time, so it is gone by then as well.
  driver.RunFor(1.4);
  EXPECT_TRUE(growingObject);
  EXPECT_LT(growing->label()->color().a, 1.0f);
  driver.RunFor(0.12);
  EXPECT_FALSE(growingObject);
  EXPECT_FALSE(risingObject);
}

// The battle reaches these through its seam once the screens are up.
TEST_F(FloatingTextTest, TheBattleSeamMakesTheScreensTextsAndManager) {
  BattleFloatingTexts& texts = BattleFloatingTexts::Current();
  EXPECT_NE(dynamic_cast<ScreensBattleFloatingTexts*>(&texts), nullptr);
  engine::Object* shown = texts.CreateScaleUp("GAME OVER", {0, 3, -8}, engine::Color::white());
  ASSERT_NE(shown, nullptr);
  auto* text = shown->GetComponent<FloatingText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->label()->text(), "GAME OVER");
  ExpectNear(shown->position(), {0, 3, -8});
  engine::Object* owner = engine::Object::Create("Controller");
  texts.InitManager(*owner, gameEvents, characterEvents, *state);
  ASSERT_NE(owner->GetComponent<FloatingTextManager>(), nullptr);
  Monster* defender = MonsterAt({0, 0, 0});
  Monster* attacker = MakeMonster("acorn", {2, 0});
  // Both managers listen to the same hub. With the fixture's one gone, the single new text can
  // only come from the manager made through the seam.
  engine::Object::DestroyImmediate(&manager->gameObject());
  const size_t before = Texts().size();
  characterEvents.OnDamaged(attacker, defender, nullptr, 3);
  EXPECT_EQ(Texts().size(), before + 1) << "the seam's manager hears the hits";
}

}  // namespace
