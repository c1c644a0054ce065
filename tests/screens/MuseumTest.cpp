// The museum page and its monster cards over the player's museum, at 60 frames a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Slider.h"
#include "foundation/tables/MuseumConfig.h"
#include "foundation/tables/MuseumConfigs.h"
#include "progression/MuseumData.h"
#include "progression/MuseumProfiles.h"
#include "progression/PlayerMuseumManager.h"
#include "screens/UIGameButton.h"
#include "screens/UIMonsterCard.h"
#include "screens/UIMuseumPanel.h"
#include "screens/templates/MenuTemplates.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class MuseumTest : public ScreensFixture {
 protected:
  void SetUp() override {
    // The settings are replaced before the base SetUp runs, so whatever it reads from them comes
    // after the reset.
    engine::SetSettings(nullptr);
    ScreensFixture::SetUp();
    const std::vector<MuseumConfig>& rows = MuseumConfigs::Instance().GetConfigByWorldId("w00");
    ASSERT_FALSE(rows.empty());
    rowId = rows.front().Id;
    // The tests change this object's profile directly, and Card() finds the card by comparing this
    // very pointer.
    data = museum().GetMuseumData(rowId);
    ASSERT_NE(data, nullptr);
  }
  PlayerMuseumManager& museum() { return player().MuseumManager(); }
  // Each call places another panel and leaves the earlier ones under the canvas. The cards read
  // their data when the panel is initialised, so a test prepares the profile before calling this.
  UIMuseumPanel& Panel(const std::string& worldId) {
    engine::Object* o =
        engine::Resources::Instantiate(MenuTemplates::kMuseumPanel, &canvasObject());
    UIMuseumPanel* panel = o->GetComponent<UIMuseumPanel>();
    panel->Init(museum(), worldId);
    return *panel;
  }
  // The panel's card of the row.
  UIMonsterCard* Card(UIMuseumPanel& panel) {
    // Children without a card component are passed over, and the result is null if no card holds
    // the row's data.
    for (size_t i = 0; i < panel.gameObject().childCount(); ++i) {
      auto* card = panel.gameObject().GetChild(i)->GetComponent<UIMonsterCard>();
      if (card && card->data() == data) return card;
    }
    return nullptr;
  }
  static bool Shown(UIMonsterCard& card, const char* path) {
    return card.gameObject().Find(path)->activeSelf();
  }
  static std::string Text(UIMonsterCard& card, const char* path) {
    return card.gameObject().Find(path)->GetComponent<engine::Label>()->text();
  }

  std::string rowId;
  MuseumData* data = nullptr;
};

TEST_F(MuseumTest, AWorldGetsACardPerMuseumRowAndOneWithoutRowsNone) {
  UIMuseumPanel& forest = Panel("w00");
  EXPECT_EQ(forest.gameObject().childCount(),
            MuseumConfigs::Instance().GetConfigByWorldId("w00").size());
  EXPECT_EQ(Card(forest)->gameObject().GetComponent<engine::Image>()->color().a, 0.5f);
  // A world without rows and an empty world id are both accepted and give an empty panel, not an
  // error.
  EXPECT_EQ(Panel("w09").gameObject().childCount(), 0u);
  EXPECT_EQ(Panel("").gameObject().childCount(), 0u);
}

TEST_F(MuseumTest, ALockedCardIsHalfTransparentDisabledAndShowsOnlyItsLockedText) {
  ASSERT_FALSE(data->IsUnlocked());
  UIMonsterCard& card = *Card(Panel("w00"));
  // The half transparency is set in two places, on the group that covers the whole card and on the
  // card's own background image.
  EXPECT_FLOAT_EQ(card.gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 0.5f);
  EXPECT_EQ(card.gameObject().GetComponent<engine::Image>()->color(),
            (engine::Color{1, 1, 1, 0.5f}));
  EXPECT_FALSE(card.Button()->interactable());
  EXPECT_FALSE(card.Button()->enabled());
  EXPECT_TRUE(Shown(card, "LockedText"));
  for (const char* part :
       {"PaymentSlider", "CountSlider", "Timer", "MonsterFrame", "Overlay", "Level"})
    EXPECT_FALSE(Shown(card, part)) << part;
  EXPECT_EQ(card.gameObject().Find("MonsterImage")->GetComponent<engine::Image>()->sprite(),
            "Monsters/" + rowId);
}

TEST_F(MuseumTest, TheLevelTextNamesTheNextLevelOrTheMaximum) {
  struct Case {
    int collected;
    const char* level;
  };
  // One monster is level 0; a hundred thousand is past the last level (5).
  const Case cases[] = {{1, "LVL 1"}, {100000, "MAX"}};
  // The count is written before a fresh panel is made, so each case checks a card built from that
  // state. With 1 collected the level is 0 and the text names level 0 + 1, while at the last level
  // there is no next one to name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collected);
    data->Profile().MonsterCollectedCount = c.collected;
    UIMonsterCard& card = *Card(Panel("w00"));
    EXPECT_EQ(Text(card, "Level"), c.level);
    EXPECT_EQ(Text(card, "Payment"), "+" + std::to_string(data->GetPaymentAmout()));
    EXPECT_EQ(Text(card, "Count"), std::to_string(data->CurrentMonsterKilledCount()));
    EXPECT_FLOAT_EQ(card.gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 1);
    EXPECT_FALSE(Shown(card, "LockedText"));
    EXPECT_TRUE(card.Button()->interactable());
  }
  // Confirms the level behind the first case: the text "LVL 1" belonged to level 0.
  data->Profile().MonsterCollectedCount = 1;
  EXPECT_EQ(data->Level(), 0);
}

TEST_F(MuseumTest, ASleepingCardShowsItsOverlayAndWakesOnATap) {
  data->Profile().MonsterCollectedCount = 1;
  ASSERT_TRUE(data->IsSleeping());
  UIMonsterCard& card = *Card(Panel("w00"));
  engine::Image* overlay = card.gameObject().Find("Overlay")->GetComponent<engine::Image>();
  EXPECT_TRUE(Shown(card, "Overlay"));
  // Shown() looks at whether the object is active, enabled() at its image component. The waking
  // and sleeping below are followed on the image.
  EXPECT_TRUE(overlay->enabled());
  EXPECT_EQ(Text(card, "Timer"), "");
  EXPECT_FALSE(card.isTimerRunning());
  driver.Step();
  // Raising onClick runs the button's listeners directly, without a pointer or a layout.
  card.Button()->onClick.Raise();
  EXPECT_FALSE(data->IsSleeping());
  EXPECT_FALSE(overlay->enabled());
  EXPECT_TRUE(card.isTimerRunning());
  EXPECT_EQ(Text(card, "Timer"), data->GetTimeBeforeSleep());
  // Guards the comparison above, which would also hold if both texts were empty.
  EXPECT_FALSE(Text(card, "Timer").empty());
  // Written again every frame.
  card.gameObject().Find("Timer")->GetComponent<engine::Label>()->SetText("x");
  // A single frame must be enough to replace the "x" with the remaining time.
  driver.Step();
  EXPECT_EQ(Text(card, "Timer"), data->GetTimeBeforeSleep());

  // Asleep again: the text goes, and a frame later the card shows its overlay.
  data->EndAwakeTimer();
  // Three frames leave room for the timer to notice the end, for the overlay to follow a frame
  // later, and one to spare.
  driver.Step(3);
  EXPECT_FALSE(card.isTimerRunning());
  EXPECT_EQ(Text(card, "Timer"), "");
  EXPECT_TRUE(overlay->enabled());
}

}  // namespace
