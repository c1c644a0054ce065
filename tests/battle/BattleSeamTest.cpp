// The battle's interfaces to the screens: one slot per run for each, the plain stand-ins until
// the screens put theirs in place, and what the stand-ins report.
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleContinuePopup.h"
#include "battle/BattleEffects.h"
#include "battle/BattleEndPanel.h"
#include "battle/BattleFloatingTexts.h"
#include "battle/BattleHud.h"
#include "battle/BattleIntroPanel.h"
#include "battle/BattleMusic.h"
#include "battle/PlainBattleContinuePopup.h"
#include "battle/PlainBattleEffects.h"
#include "battle/PlainBattleEndPanel.h"
#include "battle/PlainBattleFloatingTexts.h"
#include "battle/PlainBattleHud.h"
#include "battle/PlainBattleIntroPanel.h"
#include "battle/PlainBattleMusic.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"

namespace {

// Counts the calls that arrive through the slot, which shows that the installed object is the one
// being served.
class CountingMusic final : public BattleMusic {
 public:
  void PlayGameMusic(GameMusic) override { ++calls; }
  int calls = 0;
};

// Does next to nothing, as it merely has to be of another type than the plain one: if it outlived
// its run, the type check of the next run would fail.
class CountingHud final : public BattleHud {
 public:
  void Init(Character*, GameEvents*, CharacterEvents*, GameStats*, GameState*,
            LevelData*) override {}
  void ShowWeapons() override { ++shows; }
  void HideWeapons(bool) override {}
  void UpdateWeapons(const std::vector<WeaponData*>&) override {}
  void UpdateHero(Character*, GameState*, GameEvents*) override {}
  void OnScreenTapWhileWeaponRotating() override {}
  void StartGameLevelStartedAnim() override {}
  void HideGamePanel() override {}
  int shows = 0;
};

// Passes if the object now in the interface's slot is a Plain. The cast is done on a pointer
// because that gives null on a mismatch, where a cast of the reference would throw.
template <class Interface, class Plain>
void ExpectPlain() {
  EXPECT_NE(dynamic_cast<Plain*>(&Interface::Current()), nullptr);
}

TEST(BattleSeams, EachStartsPlainInEveryRun) {
  // The engine lives inside the loop body, so each pass is a complete run. The second pass is the
  // real check, since the first one ends with two slots replaced.
  for (int run = 0; run < 2; ++run) {
    engine::Engine engine;
    ExpectPlain<BattleHud, PlainBattleHud>();
    ExpectPlain<BattleIntroPanel, PlainBattleIntroPanel>();
    ExpectPlain<BattleContinuePopup, PlainBattleContinuePopup>();
    ExpectPlain<BattleEndPanel, PlainBattleEndPanel>();
    ExpectPlain<BattleFloatingTexts, PlainBattleFloatingTexts>();
    ExpectPlain<BattleEffects, PlainBattleEffects>();
    ExpectPlain<BattleMusic, PlainBattleMusic>();
    // An installed one lasts only for its run; the next run starts plain again.
    BattleMusic::Set(std::make_unique<CountingMusic>());
    BattleHud::Set(std::make_unique<CountingHud>());
  }
}

TEST(BattleSeams, AnInstalledOneServesAndNullPutsThePlainOneBack) {
  engine::Engine engine;
  auto music = std::make_unique<CountingMusic>();
  // The raw pointer is taken before the move empties the unique_ptr. The slot owns the object from
  // then on, so its count is read before the slot is reset below.
  CountingMusic* installed = music.get();
  BattleMusic::Set(std::move(music));
  BattleMusic::Current().PlayGameMusic(BattleMusic::GameMusic::Battle);
  EXPECT_EQ(installed->calls, 1);
  // Installing one concern leaves the others plain.
  ExpectPlain<BattleHud, PlainBattleHud>();

  // Null does not leave the slot empty: Current still returns a reference to a working object, so
  // callers need no check.
  BattleMusic::Set(nullptr);
  ExpectPlain<BattleMusic, PlainBattleMusic>();
}

TEST(BattleSeams, ThePlainMusicKeepsTheManagersRepeatRule) {
  engine::Engine engine;
  // The unchecked cast is valid because a new engine starts with the plain object in each slot;
  // the casts in the tests below rest on the same rule.
  auto& music = static_cast<PlainBattleMusic&>(BattleMusic::Current());
  using M = BattleMusic::GameMusic;
  // A request equal to the one just before it is dropped, None included, so six calls leave four
  // entries. Battle is played again at the end because other requests came in between.
  for (M m : {M::Battle, M::Battle, M::BattleLost, M::None, M::None, M::Battle})
    music.PlayGameMusic(m);
  EXPECT_EQ(music.Played, (std::vector<M>{M::Battle, M::BattleLost, M::None, M::Battle}));
}

TEST(BattleSeams, ThePlainHudRecordsItsCallsInOrder) {
  engine::Engine engine;
  auto& hud = static_cast<PlainBattleHud&>(BattleHud::Current());
  // The plain HUD just notes the call, so null arguments will do here.
  hud.Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  hud.ShowWeapons();
  EXPECT_TRUE(hud.WeaponsShown);
  hud.HideWeapons(true);
  hud.HideWeapons(false);
  EXPECT_FALSE(hud.WeaponsShown);
  hud.HideGamePanel();
  EXPECT_EQ(hud.Calls, (std::vector<std::string>{"Init", "ShowWeapons", "HideWeapons(instant)",
                                                 "HideWeapons", "HideGamePanel"}));
  // Count compares whole names: the instant hide is noted under a name of its own and is not
  // included, which leaves one.
  EXPECT_EQ(hud.Count("HideWeapons"), 1);
  EXPECT_TRUE(hud.GamePanelHidden);
}

TEST(BattleSeams, ThePlainIntroIsOverAtOnceUnlessHeld) {
  engine::Engine engine;
  auto& intro = static_cast<PlainBattleIntroPanel&>(BattleIntroPanel::Current());
  // Code that waits for the intro would wait on if StartAnim were never called, as the answer is
  // false until then.
  EXPECT_FALSE(intro.IsAnimOver()) << "nothing started yet";
  intro.StartAnim(true);
  EXPECT_TRUE(intro.IsAnimOver());
  EXPECT_TRUE(intro.CanUnlockChest);

  // While held, a new start takes the answer back to false, even though the first intro had
  // already ended. The test then ends it by setting the flag itself.
  intro.HoldAnim = true;
  intro.StartAnim(false);
  EXPECT_FALSE(intro.IsAnimOver()) << "a held intro waits for the test";
  EXPECT_EQ(intro.StartAnimCalls, 2);
  intro.isAnimOver = true;
  EXPECT_TRUE(intro.IsAnimOver());
}

TEST(BattleSeams, ThePlainFloatingTextsNoteTheGameTime) {
  engine::Engine engine;
  // Two steps of 0.25 s put the game clock at 0.5 s, the time expected on the noted text.
  engine::HeadlessDriver driver{engine, 0.25};
  driver.Step();
  driver.Step();
  auto& texts = static_cast<PlainBattleFloatingTexts&>(BattleFloatingTexts::Current());
  // The plain version creates no object and returns null, so a caller must not count on getting
  // one.
  EXPECT_EQ(texts.CreateScaleUp("GAME OVER", {0, 3, -8}, engine::Color::white()), nullptr);
  ASSERT_EQ(texts.Texts.size(), 1u);
  EXPECT_EQ(texts.Texts[0].text, "GAME OVER");
  EXPECT_EQ(texts.Texts[0].position, (engine::Vec3{0, 3, -8}));
  EXPECT_FLOAT_EQ(texts.Texts[0].time, 0.5f);
}

}  // namespace
