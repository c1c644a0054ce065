// The battle HUD, its intro and waves bar, the pause popup, the continue offer and the end
// panel, driven frame by frame at 60 frames per second beside a battle's objects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleContinuePopup.h"
#include "battle/BattleEndPanel.h"
#include "battle/BattleHud.h"
#include "battle/BattleIntroPanel.h"
#include "battle/GameStateMessage.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/MenuType.h"
#include "progression/PlayerSettingsManager.h"
#include "progression/RewardWeapon.h"
#include "screens/DebugHUD.h"
#include "screens/DebugTools.h"
#include "screens/GameMusicManager.h"
#include "screens/UIEndGamePanel.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameIntroPanel.h"
#include "screens/UILevelWavesBar.h"
#include "screens/UIMenuCheat.h"
#include "screens/UIMenuGameOverContinue.h"
#include "screens/UIMenuPausePanel.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIRewardsController.h"
#include "screens/UIStatusBarCharacter.h"
#include "tests/screens/BattleHudFixture.h"

namespace {

class BattleHudScreen : public BattleHudFixture {};

const std::vector<GameStateMessage::Kind> kDeclined{
    GameStateMessage::Kind::GameOverContinueDeclined};

// A weapon bar with a rect of its own, noting what the HUD asks of it.
class FakeWeaponBar final : public UIGameHUDWeaponBar {
 public:
  explicit FakeWeaponBar(engine::RectTransform* rect) : _rect(rect) {}
  void Init(Character&, GameState&, GameEvents&, const std::vector<WeaponData*>&) override {
    ++inits;
  }
  void UpdateWeapons(const std::vector<WeaponData*>&) override {}
  void OnScreenTapWhileWeaponRotating() override { ++pulses; }
  void OnRoundEnded() override { ++roundsEnded; }
  engine::RectTransform* rectTransform() override { return _rect; }
  int inits = 0, pulses = 0, roundsEnded = 0;

 private:
  engine::RectTransform* _rect;
};

// Missing parts and arguments are reported in one fixed order; the rest is still bound.
TEST_F(BattleHudScreen, InitReportsEachMissingPartInOrder) {
  const auto warnings = [this] {
    std::vector<std::string> texts;
    for (const auto& e : log->entries())
      if (e.level == engine::LogLevel::Warning) texts.push_back(e.text);
    return texts;
  };
  // The battle panel's template carries the presentation's parts: only the arguments are missing.
  hud->Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(warnings(), (std::vector<std::string>{
                            "UIGameHUD.Init() characterEvents == null!",
                            "UIGameHUD.Init() level == null!",
                            "UIGameHUD.Init() gameEvents == null!",
                            "Debug text could cause a crash...",
                        }));

  // With everything given nothing is missing.
  log->Clear();
  InitHud();
  EXPECT_TRUE(warnings().empty());
  EXPECT_EQ(hud->introPanel()->waveCountText()->text(), "5 WAVES");
  auto* bar = panel->GetComponentInChildren<UIStatusBarCharacter>(true);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->character(), hero);
  EXPECT_NE(hud->weaponRectTransform(), nullptr);

  // Without the parts, each is reported at its place.
  hud->SetHeroBar(nullptr);
  hud->SetWeaponSelector(nullptr);
  hud->SetWeaponStatusPanel(nullptr);
  log->Clear();
  hud->Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(warnings(), (std::vector<std::string>{
                            "UIGameHUD.Init() characterEvents == null!",
                            "UIGameHUD.Init() level == null!",
                            "UIGameHUD.Init() _hero == null!",
                            "UIGameHUD.Init() _weaponSelector == null!",
                            "UIGameHUD.Init() gameEvents == null!",
                            "UIGameHUD.Init() _weaponStatusPanel == null!",
                            "Debug text could cause a crash...",
                        }));
}

// The combo counter: hidden below 2, "Combo x" and the count from 2, its size growing by 2 per
// step up to x10.
TEST_F(BattleHudScreen, TheComboCounterShowsFromTwoAndGrowsToTen) {
  InitHud();
  engine::Label* combo = hud->comboText();
  struct Case {
    int count;
    bool shown;
    float size;
  };
  // clang-format off
  const Case cases[] = {{2, true, 40}, {0, false, 0}, {7, true, 50}, {1, false, 0}, {10, true, 56}, {15, true, 56}};
  // clang-format on
  for (const Case& c : cases) {
    gameEvents.ComboUpdatedEvent.Raise(c.count);
    EXPECT_EQ(combo->enabled(), c.shown) << c.count;
    if (!c.shown) continue;
    EXPECT_EQ(combo->text(), "Combo x" + std::to_string(c.count));
    EXPECT_FLOAT_EQ(combo->fontSize(), c.size) << c.count;
  }
}

// The weapon bar slides by its pivot: out at 1.8 at once on Init, in to 0 over 0.2 s; a hide at
// once during a slide ends both, the bar out of view. Taps and round ends reach the bar.
TEST_F(BattleHudScreen, TheWeaponBarSlidesByItsPivot) {
  auto* rect = engine::RectTransform::Create("Weapons", &hud->gameObject());
  rect->SetSizeDelta({1000, 300});
  rect->SetPivot({0.5f, 0.5f});
  auto bar = std::make_unique<FakeWeaponBar>(rect);
  FakeWeaponBar* fake = bar.get();
  hud->SetWeaponSelector(std::move(bar));
  InitHud();
  EXPECT_EQ(fake->inits, 1);
  EXPECT_FLOAT_EQ(rect->pivot().y, 1.8f);

  hud->ShowWeapons();
  driver.Step(6);  // 0.1 s: on its way
  EXPECT_GT(rect->pivot().y, 0.05f);
  EXPECT_LT(rect->pivot().y, 1.75f);
  driver.Step(7);
  EXPECT_FLOAT_EQ(rect->pivot().y, 0);

  hud->HideWeapons(false);
  driver.Step(13);
  EXPECT_FLOAT_EQ(rect->pivot().y, 1.8f);

  hud->ShowWeapons();
  driver.Step(4);
  hud->HideWeapons(true);
  EXPECT_FLOAT_EQ(rect->pivot().y, 1.8f);
  driver.Step(20);
  EXPECT_FLOAT_EQ(rect->pivot().y, 1.8f);

  hud->OnScreenTapWhileWeaponRotating();
  gameEvents.RoundEndedEvent.Raise();
  EXPECT_EQ(fake->pulses, 1);
  EXPECT_EQ(fake->roundsEnded, 1);
}

// The debug text, with the tools on and the flag set, reads the level's first wave; a level
// whose row has no waves gets none, with its warning.
TEST_F(BattleHudScreen, TheDebugTextReadsTheFirstWave) {
  DebugTools::SetEnabled(true);
  UIMenuCheat::SetShowDebugHUD(true);
  InitHud();
  // w00L05: 4 monsters at most, rings 1 to 3 (shown from 1: 2 to 4).
  EXPECT_EQ(hud->debugHUD()->label()->text(),
            level->LevelTitle() + "\nMax monster: 4\nLayer Min: 2\nLayer Max: 4");
  EXPECT_EQ(level->LevelTitle(), "Level 6");

  AdventureLevelConfig empty = level->Config();
  empty.Waves.clear();
  std::unique_ptr<LevelData> noWaves =
      LevelData::CreateLevelAdventure(empty, player().LevelManager().GetWorldData("w00"));
  hud->debugHUD()->SetText("");
  log->Clear();
  hud->Init(hero, &gameEvents, &characterEvents, gameStats.get(), gameState, noWaves.get());
  EXPECT_TRUE(log->Contains("Debug text could cause a crash..."));
  EXPECT_EQ(hud->debugHUD()->label()->text(), "");
}

// The pause: one OnGamePaused and one push per opening; a second tap while it is open, a tap
// over another menu and taps after the hero died or the battle ended do nothing. The close
// resumes once.
TEST_F(BattleHudScreen, PauseOpensOnlyInPlayAndOverNoMenu) {
  InitHud();
  int paused = 0, resumed = 0;
  gameEvents.GamePausedEvent.Add([&] { ++paused; });
  gameEvents.GameResumedEvent.Add([&] { ++resumed; });
  UIMenuPausePanel* pause = hud->pausePanel();
  ASSERT_NE(pause, nullptr);

  ASSERT_TRUE(ui.Tap("Canvas/BattlePanel/GameHUD/PauseButton"));
  driver.Step(15);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(Top(), pause);
  hud->OnPauseAction();
  EXPECT_EQ(paused, 1);

  // The back key closes the popup (and the pause button's own back key opens nothing meanwhile).
  ui.Back();
  driver.Step(20);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(Top(), nullptr);
  pause->OnCloseButtonClicked();
  EXPECT_EQ(resumed, 1) << "a close of a popup that is not on top resumes nothing";

  // Over the continue offer.
  auto* offer = panel->GetComponentInChildren<UIMenuGameOverContinue>(true);
  offer->Init(continueManager);
  offer->Show();
  ui.Back();
  driver.Step(3);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(Top(), offer);
  continueManager->DeclineOffer();
  driver.Step(20);

  // The hero dead, then a battle over.
  hero->SetHP(0);
  hud->OnPauseAction();
  EXPECT_EQ(paused, 1);
  hero->SetHP(5);
  hud->OnPauseAction();
  EXPECT_EQ(paused, 2);
  pause->OnCloseButtonClicked();
  driver.Step(20);
  gameEvents.OnLevelFinished(level.get());
  hud->OnPauseAction();
  EXPECT_EQ(paused, 2);
}

// The pause popup's switches show the off states; music on stops the music and stores it off,
// off starts the battle music; quit abandons the battle and goes to the main menu.
TEST_F(BattleHudScreen, PauseSwitchesMusicAndQuits) {
  InitHud();
  UIMenuPausePanel* pause = hud->pausePanel();
  PlayerSettingsManager& settings = player().SettingsManager();
  EXPECT_FALSE(pause->musicToggle()->isOn());
  EXPECT_FALSE(pause->soundFxToggle()->isOn());
  GameMusicManager::Instance().PlayMusicBattle();

  pause->musicToggle()->SetIsOn(true);
  EXPECT_FALSE(settings.MusicEnabled());
  EXPECT_EQ(GameMusicManager::Instance().currentMusic(), GameMusic::None);
  pause->musicToggle()->SetIsOn(false);
  EXPECT_TRUE(settings.MusicEnabled());
  EXPECT_EQ(GameMusicManager::Instance().currentMusic(), GameMusic::Battle);
  pause->soundFxToggle()->SetIsOn(true);
  EXPECT_FALSE(settings.SoundEnabled());
  pause->soundFxToggle()->SetIsOn(false);

  // Stored off, a new battle's popup shows music as switched off.
  settings.SetMusicEnabled(false);
  InitHud();
  EXPECT_TRUE(pause->musicToggle()->isOn());
  EXPECT_FALSE(settings.MusicEnabled());

  std::vector<std::string> order;
  gameEvents.GameAbandonedEvent.Add([&](GameStats* s, GameState* g) {
    EXPECT_EQ(s, gameStats.get());
    EXPECT_EQ(g, gameState);
    order.push_back("abandoned");
  });
  MenuType asked = MenuType::World;
  App::Instance().Events().MainMenuLoadingEvent.Add([&] {
    order.push_back("main menu");
    asked = App::Instance().NextMenuType;
  });
  hud->OnPauseAction();
  driver.Step(15);
  App::Instance().NextMenuType = MenuType::World;
  ASSERT_TRUE(ui.Tap("Canvas/BattlePanel/PausePanel(Clone)/MainContainer/QuitButton"));
  EXPECT_EQ(order, (std::vector<std::string>{"abandoned", "main menu"}));
  EXPECT_EQ(asked, MenuType::Default);
}

class ContinueOffer : public BattleHudFixture {
 protected:
  void SetUp() override {
    BattleHudFixture::SetUp();
    if (HasFatalFailure()) return;
    InitHud();
    offer = panel->GetComponentInChildren<UIMenuGameOverContinue>(true);
    ASSERT_NE(offer, nullptr);
    offer->Init(continueManager);
    gameEvents.GameStateMessageEvent.Add(
        [this](const GameStateMessage& m) { messages.push_back(m.kind()); });
  }
  void Open() {
    offer->Show();
    driver.Step(15);
  }

  UIMenuGameOverContinue* offer = nullptr;
  std::vector<GameStateMessage::Kind> messages;
};

// Buying with 25 rubies: "10" and the ruby sprite, 25 % of HPMax 14 (4), 15 rubies left, the
// popup closes; the next death costs 20.
TEST_F(ContinueOffer, BuyingPaysHealsClosesAndRaisesTheNextPrice) {
  SetRubies(25);
  Open();
  EXPECT_EQ(Top(), offer);
  EXPECT_EQ(offer->priceText()->text(), "10<sprite=2> CONTINUE");
  EXPECT_EQ(offer->descriptionText()->text(), "Hero HP: +25%");
  EXPECT_TRUE(offer->purchaseContinueButton()->interactable());
  const float bar = offer->progressBar()->value();
  EXPECT_TRUE(bar < 1 && bar > 0.9f) << "a quarter second of ten gone: " << bar;

  ASSERT_TRUE(ui.Tap("Canvas/BattlePanel/GameOverContinue(Clone)/MainContainer/PurchaseButton"));
  EXPECT_EQ(Rubies(), 15);
  EXPECT_EQ(heroData->Profile.HP, 14);
  EXPECT_EQ(Top(), nullptr);
  driver.Step(20);
  EXPECT_FALSE(offer->gameObject().activeSelf());
  EXPECT_FALSE(offer->isOfferShown());

  heroData->Profile.HP = 0;
  Open();
  EXPECT_EQ(offer->priceText()->text(), "20<sprite=2> CONTINUE");
  EXPECT_FALSE(offer->purchaseContinueButton()->interactable()) << "15 rubies for 20";
}

// Ten seconds untouched: declined once by the offer's timer, the popup closes, and later
// presses do nothing.
TEST_F(ContinueOffer, TenSecondsUntouchedDeclinesOnceAndClosesIt) {
  SetRubies(25);
  Open();
  driver.RunFor(10.0);
  EXPECT_EQ(messages, kDeclined);
  EXPECT_EQ(Top(), nullptr);
  driver.Step(20);
  offer->OnPurchaseContinueButton();
  offer->OnSkipContinueButton();
  EXPECT_EQ(Rubies(), 25);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FLOAT_EQ(offer->progressBar()->value(), 0);
}

// Too few rubies: the buy button is disabled with its explanation; a skip declines.
TEST_F(ContinueOffer, TooFewRubiesDisablesBuying) {
  SetRubies(5);
  Open();
  UIGameButton* buy = offer->purchaseContinueButton();
  EXPECT_FALSE(buy->interactable());
  EXPECT_EQ(buy->disabledExplanation(), "You don't have enough rubies");
  ASSERT_TRUE(ui.Tap("Canvas/BattlePanel/GameOverContinue(Clone)/MainContainer/PurchaseButton"));
  EXPECT_EQ(Rubies(), 5);
  EXPECT_EQ(Top(), offer);
  ASSERT_TRUE(ui.Tap("Canvas/BattlePanel/GameOverContinue(Clone)/MainContainer/SkipButton"));
  EXPECT_EQ(messages, kDeclined);
  EXPECT_EQ(Top(), nullptr);
}

// The end panel reveals the cards, merged, through its own controller, then goes to the main
// menu; the battle record's cards are left as they were.
TEST_F(BattleHudScreen, TheEndPanelRevealsTheCardsThenGoesToTheMainMenu) {
  auto* end = engine::Object::FindObjectOfType<UIEndGamePanel>(true);
  ASSERT_NE(end, nullptr);
  RewardWeapon a("weapon03", 2, 1.0f), b("weapon03", 1, 1.0f);
  int mainMenu = 0;
  MenuType asked = MenuType::World;
  App::Instance().Events().MainMenuLoadingEvent.Add([&] {
    ++mainMenu;
    asked = App::Instance().NextMenuType;
  });
  App::Instance().NextMenuType = MenuType::World;
  end->Init({&a, &b});
  end->Show();
  UIRewardPanel* rewardPanel = end->menuRewardController()->rewardPopup();
  ASSERT_TRUE(driver.RunUntil([&] { return rewardPanel->isRevealed(); }, 200));
  EXPECT_EQ(rewardPanel->cardCountTarget(), 3);
  EXPECT_EQ(a.CardCount, 2);
  ui.Back();
  ASSERT_TRUE(driver.RunUntil([&] { return mainMenu > 0; }, 60));
  EXPECT_EQ(mainMenu, 1);
  EXPECT_EQ(asked, MenuType::Default);
}

// The intro without a key, from "HUD shown" (0.25 s after StartAnim): the texts are in at 0.3 s,
// leave from 4.25 s and the intro is over at 4.55 s.
TEST_F(BattleHudScreen, TheIntroWithoutAKey) {
  InitHud();
  hud->PrepareTransition();
  UIGameIntroPanel* intro = hud->introPanel();
  const float restingTopX = intro->topText()->anchoredPosition().x;
  int exiting = 0;
  std::vector<int> exitFrames;
  menuEvents().TokenTextExitingEvent.Add([&] { exitFrames.push_back(exiting); });
  intro->StartAnim(false);
  EXPECT_TRUE(intro->waveCountBox()->gameObject().activeSelf());
  EXPECT_LT(intro->topText()->anchoredPosition().x, -500);
  driver.Step(15);  // 0.25 s: the top parts are back, the HUD is shown
  int frames = 0;
  while (!intro->IsAnimOver() && frames < 600) {
    driver.Step();
    ++frames;
    exiting = frames;
    if (frames == 18) EXPECT_FLOAT_EQ(intro->topText()->anchoredPosition().x, restingTopX);
  }
  EXPECT_NEAR(frames, 273, 2) << "4.55 s";
  ASSERT_EQ(exitFrames.size(), 1u);
  EXPECT_NEAR(exitFrames[0], 255, 2) << "4.25 s";
}

// With a key, from "HUD shown": the key arrives at 1.5 s, the chest plays "chestUnlock" at
// 1.75 s and is unlocked at 2.0 s; the intro is over at 7.3 s.
TEST_F(BattleHudScreen, TheIntroWithAKeyUnlocksTheChest) {
  InitHud();
  hud->PrepareTransition();
  UIGameIntroPanel* intro = hud->introPanel();
  int frame = 0;
  int keyShown = -1, unlocked = -1, unlockState = -1;
  menuEvents().KeyShownEvent.Add([&] { keyShown = frame; });
  menuEvents().ChestUnlockedEvent.Add([&] { unlocked = frame; });
  intro->StartAnim(true);
  driver.Step(15);
  while (!intro->IsAnimOver() && frame < 900) {
    driver.Step();
    ++frame;
    if (unlockState < 0 && intro->chestAnimator()->IsInState("chestUnlock")) unlockState = frame;
  }
  EXPECT_NEAR(keyShown, 90, 2) << "1.5 s";
  EXPECT_NEAR(unlockState, 105, 2) << "1.75 s";
  EXPECT_NEAR(unlocked, 120, 2) << "2.0 s";
  EXPECT_NEAR(frame, 438, 3) << "7.3 s";
}

// The waves bar: its progress follows the waves started and flashes only on the update that
// fills it; a level of one wave is full from the start.
TEST_F(BattleHudScreen, TheWavesBarFlashesOnlyWhenItFills) {
  InitHud();
  UILevelWavesBar* bar = hud->waveBar();
  driver.Step(20);
  EXPECT_FLOAT_EQ(bar->progressSlider()->value(), 0);
  const float expected[] = {0.25f, 0.5f, 0.75f, 1, 1};
  const int flashes[] = {0, 0, 0, 1, 1};
  for (int wave = 0; wave < 5; ++wave) {
    if (wave < 4) {
      level->EndWave();
      level->StartWave();
    } else {
      bar->UpdateProgress();
    }
    driver.Step(20);
    EXPECT_FLOAT_EQ(bar->progressSlider()->value(), expected[wave]) << wave;
    EXPECT_EQ(bar->flashCount(), flashes[wave]) << wave;
  }

  const AdventureLevelConfig& row = *AdventureLevelConfigs::Instance().GetConfig("w00L02");
  std::unique_ptr<LevelData> single =
      LevelData::CreateLevelAdventure(row, player().LevelManager().GetWorldData("w00"));
  EXPECT_FLOAT_EQ(UILevelWavesBar::Progress01(*single), 1);
}

}  // namespace

namespace {

// The battle reaches these screens through its seam, which the screens' registration fills.
TEST_F(BattleHudScreen, TheBattlesSeamReachesTheseScreens) {
  BattleHud::Current().Init(hero, &gameEvents, &characterEvents, gameStats.get(), gameState,
                            level.get());
  EXPECT_EQ(hud->introPanel()->waveCountText()->text(), "5 WAVES");

  BattleIntroPanel& intro = BattleIntroPanel::Current();
  intro.StartAnim(false);
  EXPECT_FALSE(intro.IsAnimOver());
  driver.RunFor(5.0);
  EXPECT_TRUE(intro.IsAnimOver());

  BattleContinuePopup::Current().SetGameOverManager(continueManager);
  BattleContinuePopup::Current().Show();
  auto* offer = panel->GetComponentInChildren<UIMenuGameOverContinue>(true);
  EXPECT_EQ(Top(), offer);
  EXPECT_EQ(offer->gameOverManager(), continueManager);
  driver.Step(15);
  EXPECT_TRUE(continueManager->IsOfferOpen());
  continueManager->DeclineOffer();
  driver.Step(15);

  BattleHud::Current().HideGamePanel();
  EXPECT_FALSE(panel->activeSelf());
  // With the panel gone the intro cannot play: it reports itself over, with a warning.
  intro.StartAnim(true);
  EXPECT_TRUE(intro.IsAnimOver());
  EXPECT_TRUE(log->Contains("Failed to start the intro: no active object tagged 'GameIntroBox'"));

  RewardWeapon card("weapon01", 1, 1.0f);
  BattleEndPanel::Current().Init({&card});
  BattleEndPanel::Current().Show();
  EXPECT_EQ(Top(), engine::Object::FindObjectOfType<UIEndGamePanel>(true));
}

}  // namespace
