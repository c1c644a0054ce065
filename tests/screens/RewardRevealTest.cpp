// The reward reveal: the controller's queue over its panel, the panel's look per reward and the
// timing of the box animation, driven frame by frame at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Extensions.h"
#include "progression/Reward.h"
#include "progression/RewardFreeCoins.h"
#include "progression/RewardHero.h"
#include "progression/RewardLife.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "screens/UIGameButton.h"
#include "screens/UIMenuStack.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIRewardsController.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using engine::Color;

std::unique_ptr<Reward> Weapon(const std::string& id, int cards) {
  return std::make_unique<RewardWeapon>(id, cards, 1.0f);
}
std::unique_ptr<Reward> Hero(const std::string& id, int cards) {
  return std::make_unique<RewardHero>(id, cards, 1.0f);
}
std::unique_ptr<Reward> Loot(const std::string& id, int amount) {
  return std::make_unique<RewardLoot>(LootProfile::Create(id, amount), 1.0f, false);
}

std::string Hex(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}
// The colour text as the table writes it, upper-cased with its alpha.
std::string Hex(const char* text) { return Hex(Extensions::ToColor(text)); }

class RewardReveal : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    if (HasFatalFailure()) return;
    menuEvents().WeaponUnlockRevealedEvent.Add([this](engine::Object*) { ++reveals; });
  }

  UIMenu* Top() { return UIMenuStack::Instance().Peek(); }
  // Steps until the panel shows its tap-to-continue label; the frames it took.
  int FramesToReveal(UIRewardPanel& panel, int max = 300) {
    int frames = 0;
    while (!panel.isRevealed() && frames < max) {
      driver.Step();
      ++frames;
    }
    return frames;
  }

  int reveals = 0;
};

// Three rewards, two of them cards of one weapon: the weapon shows once with its cards summed,
// then the coins; the continuation runs once the queue is empty.
TEST_F(RewardReveal, TheQueueShowsMergedRewardsOneAfterTheOtherThenContinues) {
  UIRewardsController* controller = UIRewardsController::Create();
  ASSERT_NE(controller, nullptr);
  UIRewardPanel* panel = controller->rewardPopup();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(controller->gameObject().parent(), &canvasObject());
  EXPECT_EQ(panel->gameObject().parent(), &canvasObject());
  EXPECT_FALSE(controller->backgroundGradient()->gameObject().activeSelf());

  std::vector<std::unique_ptr<Reward>> rewards;
  rewards.push_back(Weapon("weapon03", 2));
  rewards.push_back(Loot("lootCoin", 150));
  rewards.push_back(Weapon("weapon03", 3));
  int continued = 0;
  controller->Show(std::move(rewards), [&] { ++continued; });
  EXPECT_EQ(Top(), controller);
  EXPECT_TRUE(controller->IsShowingRewards());

  ASSERT_TRUE(driver.RunUntil([&] { return Top() == panel; }, 10));
  ASSERT_LT(FramesToReveal(*panel), 300);
  EXPECT_EQ(panel->cardCountTarget(), 5);
  EXPECT_EQ(panel->titleText()->text(), "BOW");
  EXPECT_TRUE(controller->backgroundGradient()->gameObject().activeSelf());
  driver.Step(60);
  EXPECT_EQ(panel->amountText()->text(),
            "\xC3\x97"
            "5");

  ui.Back();
  ASSERT_TRUE(driver.RunUntil([&] { return Top() == panel && !panel->isRevealed(); }, 30));
  ASSERT_LT(FramesToReveal(*panel), 300);
  EXPECT_EQ(panel->itemText()->text(), "+150<sprite=3>");
  EXPECT_EQ(panel->titleText()->text(), "COINS");
  EXPECT_EQ(panel->cardCountTarget(), 0);
  EXPECT_EQ(continued, 0);

  ui.Back();
  ASSERT_TRUE(driver.RunUntil([&] { return continued > 0; }, 30));
  driver.Step(30);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(reveals, 2);
  EXPECT_EQ(Top(), nullptr);
  EXPECT_FALSE(controller->gameObject().activeSelf());
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(controller->IsShowingRewards());
}

// An empty list: the controller is pushed, finds nothing at its first focus and hides itself;
// the panel never comes up.
TEST_F(RewardReveal, AnEmptyListIsPushedAndHidesAtItsFirstFocus) {
  UIRewardsController* controller = UIRewardsController::Create();
  ASSERT_NE(controller, nullptr);
  int continued = 0;
  controller->Show({}, [&] { ++continued; });
  EXPECT_EQ(Top(), controller);
  ASSERT_TRUE(driver.RunUntil([&] { return continued > 0; }, 10));
  EXPECT_EQ(Top(), nullptr);
  driver.Step(10);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(reveals, 0);
  EXPECT_FALSE(controller->gameObject().activeSelf());
}

// A Show while the controller is on the stack adds to its queue and replaces the continuation;
// it is not pushed twice.
TEST_F(RewardReveal, AShowOnTheStackAppendsAndReplacesTheContinuation) {
  UIRewardsController* controller = UIRewardsController::Create();
  UIRewardPanel* panel = controller->rewardPopup();
  std::vector<std::string> ran;
  std::vector<std::unique_ptr<Reward>> first;
  first.push_back(Hero("hero00", 1));
  controller->Show(std::move(first), [&] { ran.push_back("first"); });
  ASSERT_TRUE(driver.RunUntil([&] { return Top() == panel; }, 10));
  std::vector<std::unique_ptr<Reward>> second;
  second.push_back(Loot("lootRuby", 7));
  controller->Show(std::move(second), [&] { ran.push_back("second"); });
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(controller->queuedCount(), 1u);

  for (int i = 0; i < 2; ++i) {
    ASSERT_LT(FramesToReveal(*panel), 300);
    ui.Back();
    driver.Step(20);
  }
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  EXPECT_EQ(reveals, 2);
  EXPECT_EQ(Top(), nullptr);
}

// A reward the panel cannot show is reported and skipped; the queue goes on in the same frame,
// so nothing is left waiting for a focus that will not come back.
TEST_F(RewardReveal, AnUnshowableRewardIsLoggedAndTheQueueGoesOn) {
  UIRewardsController* controller = UIRewardsController::Create();
  UIRewardPanel* panel = controller->rewardPopup();
  std::vector<std::unique_ptr<Reward>> rewards;
  rewards.push_back(std::make_unique<RewardLife>(5, 1.0f));
  rewards.push_back(Loot("lootKey", 2));
  int continued = 0;
  controller->Show(std::move(rewards), [&] { ++continued; });
  ASSERT_TRUE(driver.RunUntil([&] { return Top() == panel; }, 10));
  EXPECT_TRUE(log->Contains("Can't handle reward type: RewardLife"));
  EXPECT_EQ(panel->itemText()->text(), "+2<sprite=5>");
  ASSERT_LT(FramesToReveal(*panel), 300);
  ui.Back();
  ASSERT_TRUE(driver.RunUntil([&] { return continued > 0; }, 30));

  // Only an unshowable one: the controller still closes and continues.
  std::vector<std::unique_ptr<Reward>> lone;
  lone.push_back(std::make_unique<RewardLife>(5, 1.0f));
  continued = 0;
  driver.Step(20);
  controller->Show(std::move(lone), [&] { ++continued; });
  ASSERT_TRUE(driver.RunUntil([&] { return continued > 0; }, 60));
  driver.Step(20);
  EXPECT_EQ(Top(), nullptr);
  EXPECT_EQ(continued, 1);
}

struct LookCase {
  const char* name;
  std::function<std::unique_ptr<Reward>()> make;
  bool unlocked;
  const char* picture;
  const char* kind;
  const char* title;
  const char* cardFrom;
  const char* cardTo;
  const char* shade;
  int cards;
};

class RewardLook : public RewardReveal, public ::testing::WithParamInterface<LookCase> {};

// The panel's texts, picture and colours per kind of reward; a child label of the title takes
// the shade and the upper case.
TEST_P(RewardLook, FillsThePanelForTheReward) {
  const LookCase& c = GetParam();
  UIRewardPanel* panel = UIRewardPanel::Create();
  ASSERT_NE(panel, nullptr);
  auto* shadeRect = engine::RectTransform::Create("Shade", &panel->titleText()->gameObject());
  engine::Label* shadeLabel = shadeRect->gameObject().AddComponent<engine::Label>();
  shadeLabel->SetText("shade");

  std::unique_ptr<Reward> reward = c.make();
  reward->HasUnlockedSomething = c.unlocked;
  Color heardFrom, heardTo;
  int heard = 0;
  EXPECT_TRUE(panel->Show(*reward, [&](Color from, Color to) {
    heardFrom = from;
    heardTo = to;
    ++heard;
  }));
  EXPECT_EQ(Top(), panel);
  EXPECT_EQ(panel->itemImage()->sprite(), c.picture);
  EXPECT_EQ(panel->itemText()->text(), c.kind);
  EXPECT_EQ(panel->titleText()->text(), c.title);
  EXPECT_EQ(panel->cardCountTarget(), c.cards);
  EXPECT_EQ(Hex(panel->cardBackgroundGradient()->gradientFrom()), Hex(c.cardFrom));
  EXPECT_EQ(Hex(panel->cardBackgroundGradient()->gradientTo()), Hex(c.cardTo));
  EXPECT_EQ(shadeLabel->text(), "SHADE");
  EXPECT_EQ(Hex(shadeLabel->color()), Hex(c.shade));
  EXPECT_NE(Hex(panel->titleText()->color()), Hex(c.shade));
  const char* from = c.unlocked ? "#00AC9EFF" : "#E99100FF";
  const char* to = c.unlocked ? "#08C8FFFF" : "#FBD123FF";
  EXPECT_EQ(Hex(panel->backgroundGradient()->gradientFrom()), Hex(from));
  EXPECT_EQ(Hex(panel->backgroundGradient()->gradientTo()), Hex(to));
  ASSERT_EQ(heard, 1);
  EXPECT_EQ(Hex(heardFrom), Hex(from));
  EXPECT_EQ(Hex(heardTo), Hex(to));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, RewardLook, ::testing::Values(
    LookCase{"LongWeapon", [] { return Weapon("weapon03", 1); }, false, "UI/UI_reward_weapon03", "Long Range", "BOW", "#499a7f", "#6fc3ce", "#499a7f", 1},
    LookCase{"MediumWeaponUnlocked", [] { return Weapon("weapon02", 2); }, true, "UI/UI_reward_weapon02", "Medium Range", "HAMMER", "#df335c", "#f0865a", "#df345c", 2},
    LookCase{"ShortWeapon", [] { return Weapon("weapon01", 4); }, false, "UI/UI_reward_weapon01", "Short Range", "SWORD", "#de742d", "#f7c740", "#df762d", 4},
    LookCase{"Hero", [] { return Hero("hero00", 3); }, false, "UI/UI_reward_hero00", "Hero", "THEOBALD", "#be5d88", "#ef91ad", "#be5d88", 3},
    LookCase{"Rubies", [] { return Loot("lootRuby", 2500); }, false, "UI/UI_reward_lootRuby", "+2 500<sprite=2>", "RUBIES", "#c38f6d", "#f4d4b1", "#c38e6c", 0},
    LookCase{"UnknownLoot", [] { return Loot("lootNothing", 3); }, false, "UI/UI_reward_lootNothing", "+3", "", "#c38f6d", "#f4d4b1", "#c38e6c", 0},
    LookCase{"FreeCoins", [] { return std::make_unique<RewardFreeCoins>(RewardType::chestTimed, 1500); }, false, "UI/UI_reward_lootCoin", "+1 500<sprite=3>", "COINS", "#c38f6d", "#f4d4b1", "#c38e6c", 0}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });
// clang-format on

// A hero with three cards: revealed when the box's two tweens have run (0.25 + 0.4, then
// 0.5 + 0.5 seconds), then the count runs from x1 to x3 over 0.3 s from 0.25 s after the reveal.
TEST_F(RewardReveal, TheRevealComesWhenTheBoxAnimationEndsAndTheCardsCountUp) {
  UIRewardPanel* panel = UIRewardPanel::Create();
  std::unique_ptr<Reward> reward = Hero("hero00", 3);
  panel->Show(*reward);
  engine::Object* hiddenBox = panel->gameObject().Find("RewardBoxHidden");
  ASSERT_NE(hiddenBox, nullptr);
  driver.Step(12);  // 0.2 s: part 1 still waits
  EXPECT_FALSE(hiddenBox->activeSelf());
  driver.Step(6);  // 0.3 s
  EXPECT_TRUE(hiddenBox->activeSelf());

  const int frames = 18 + FramesToReveal(*panel);
  // 1.65 s at 60 frames per second, within a frame either way.
  EXPECT_NEAR(frames, 99, 1);
  EXPECT_FALSE(hiddenBox->activeSelf());
  EXPECT_EQ(reveals, 1);
  EXPECT_TRUE(panel->particles()->isPlaying());
  EXPECT_TRUE(panel->titleText()->gameObject().activeSelf());
  ASSERT_NE(panel->rayTweener(), nullptr);
  EXPECT_EQ(panel->amountText()->text(), "");

  std::vector<std::string> counts;
  for (int i = 0; i < 40; ++i) {
    driver.Step();
    const std::string& t = panel->amountText()->text();
    if (counts.empty() ? !t.empty() : counts.back() != t) counts.push_back(t);
    if (i == 13) EXPECT_EQ(t, "") << "before 0.25 s";
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"\xC3\x97"
                                              "1",
                                              "\xC3\x97"
                                              "2",
                                              "\xC3\x97"
                                              "3"}));
  driver.Step(30);
  const engine::Vec3 scale = panel->amountText()->gameObject().localScale();
  EXPECT_FLOAT_EQ(scale.x, 1);
  EXPECT_FLOAT_EQ(scale.y, 1);

  // The rays turn at an even speed: a quarter turn in 0.75 s.
  engine::Object* rays = panel->gameObject().Find("RewardBox/Rays");
  const float before = rays->localRotation();
  driver.Step(45);
  const float turned = std::fmod(before - rays->localRotation() + 720.0f, 360.0f);
  EXPECT_NEAR(turned, 90, 1.5);
}

// A loot reward has no count; a back key during the box jumps to the reveal, the second closes.
TEST_F(RewardReveal, BackKeyDuringTheBoxJumpsToTheRevealAndASecondCloses) {
  UIRewardPanel* panel = UIRewardPanel::Create();
  std::unique_ptr<Reward> reward = Loot("lootCoin", 40);
  panel->Show(*reward);
  driver.Step(3);
  EXPECT_FALSE(panel->isRevealed());
  ui.Back();
  EXPECT_TRUE(panel->isRevealed());
  EXPECT_EQ(reveals, 1);
  EXPECT_EQ(Top(), panel);
  driver.Step(60);
  EXPECT_EQ(panel->amountText()->text(), "");
  ui.Back();
  EXPECT_EQ(Top(), nullptr);
  EXPECT_EQ(panel->rayTweener(), nullptr);
  EXPECT_FALSE(panel->particles()->gameObject().activeSelf());
  driver.Step(10);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // The shared flash image is left off and opaque white.
  auto* flash = engine::Object::FindActive("FullScreenEffects")->GetComponent<engine::Image>();
  EXPECT_FALSE(flash->enabled());
  EXPECT_EQ(Hex(flash->color()), "#FFFFFFFF");
}

// A Show while the panel is on the stack refills it in place: it is not pushed again and the
// new reward's box animation starts over.
TEST_F(RewardReveal, AShowOnTheStackRefillsInPlace) {
  UIRewardPanel* panel = UIRewardPanel::Create();
  std::unique_ptr<Reward> first = Loot("lootCoin", 40);
  std::unique_ptr<Reward> second = Weapon("weapon03", 2);
  panel->Show(*first);
  driver.Step(30);
  EXPECT_TRUE(panel->Show(*second));
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(panel->titleText()->text(), "BOW");
  EXPECT_NEAR(FramesToReveal(*panel), 99, 1);
  EXPECT_EQ(reveals, 1);
  ui.Back();
  EXPECT_EQ(Top(), nullptr);
}

// The templates build with every field found.
TEST_F(RewardReveal, TheTemplatesHaveEveryPart) {
  for (const char* path : {UIRewardsController::kTemplate, UIRewardPanel::kTemplate}) {
    engine::Object* o = engine::Resources::Instantiate(path, &canvasObject());
    ASSERT_NE(o, nullptr) << path;
    EXPECT_EQ(Warnings(), 0u) << (log->entries().empty() ? "" : log->entries()[0].text);
  }
}

}  // namespace
