// The battle controller driving these screens through the battle's seam: the HUD bound at the
// start, the keyed intro played on the battle panel, the pause in play, and the continue offer
// when the hero dies.
#include <gtest/gtest.h>

#include <memory>

#include "battle/GameController.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/GameStateMachine.h"
#include "battle/GameStates.h"
#include "battle/IGameState.h"
#include "engine/core/Object.h"
#include "foundation/tables/AdventureLevelConfig.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "progression/GameEvents.h"
#include "progression/LevelData.h"
#include "progression/PlayerLevelManager.h"
#include "screens/UIGameHUD.h"
#include "screens/UIGameIntroPanel.h"
#include "screens/UIMenuGameOverContinue.h"
#include "screens/UIMenuPausePanel.h"
#include "screens/UIMenuStack.h"
#include "screens/templates/BattlePanelTemplates.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class BattleFlow : public ScreensFixture {};

TEST_F(BattleFlow, TheControllerDrivesTheHudTheKeyedIntroThePauseAndTheOffer) {
  engine::Object* panel = canvasObject().FindChild(BattlePanelTemplates::kBattlePanelName);
  ASSERT_NE(panel, nullptr);
  UIGameHUD* hud = panel->GetComponentInChildren<UIGameHUD>(true);
  ASSERT_NE(hud, nullptr);
  // The home panel's transition: off the stack, the battle panel shown, the top parts raised.
  while (UIMenuStack::Instance().Peek()) UIMenuStack::Instance().Pop();
  driver.Step(30);
  panel->SetActive(true);
  hud->PrepareTransition();

  GameController* controller =
      engine::Object::Create("GameController")->AddComponent<GameController>();
  controller->Create();
  const AdventureLevelConfig& row = *AdventureLevelConfigs::Instance().GetConfig("w00L00");
  controller->State().UnlockChest();
  controller->SetLevel(LevelData::CreateCustomLevel(
      row, player().LevelManager().GetWorldData(row.WorldId), "w00L00", 0));
  controller->SetReadyToStart();
  controller->StartGame();
  EXPECT_EQ(hud->introPanel()->waveCountText()->text(), "2 WAVES");
  EXPECT_EQ(controller->FSM().CurrentState(), &GameStateIntro::Instance());

  // The intro flow waits 0.25 s, the top parts slide back in 0.25 s, then 7.3 s of key and texts.
  int frames = 0;
  while (controller->FSM().CurrentState() == &GameStateIntro::Instance() && frames < 1200) {
    driver.Step();
    ++frames;
  }
  EXPECT_NEAR(frames, (0.25 + 0.25 + 7.3) * 60, 6);
  EXPECT_TRUE(hud->introPanel()->IsAnimOver());

  // In play, the pause opens over no menu; the close resumes.
  int paused = 0;
  controller->Events().GamePausedEvent.Add([&] { ++paused; });
  hud->OnPauseAction();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(UIMenuStack::Instance().Peek(), hud->pausePanel());
  hud->pausePanel()->OnCloseButtonClicked();
  driver.Step(20);
  EXPECT_EQ(UIMenuStack::Instance().Peek(), nullptr);

  // The continue popup has the battle's offer.
  auto* offer = panel->GetComponentInChildren<UIMenuGameOverContinue>(true);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->gameOverManager(), controller->GameOverManager());
}

}  // namespace
