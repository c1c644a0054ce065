/*
 * Checks the museum card table: the built-in cards of each world, how kills turn into levels, what
 * a level pays and how long it stays awake, and what an override load does. Cards are grouped in
 * one list per world, so the Card helper fetches a world's list and then searches it by monster
 * id. The level and payment cases are worked out by hand from the base values in kCards. Override
 * rows are looked up by world id and not by card id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CSVFile.h"
#include "foundation/tables/MuseumConfigs.h"
#include "tests/foundation/ConfigsFixture.h"

namespace {

using MuseumConfigsTest = ConfigsFixture;

// As designed; every card has 15 seconds per payment and 15 kills for the first level.
struct ExpectedCard {
  const char* world;
  const char* monster;
  int paymentBase;
  float paymentPower;
  int awakeMin, awakeMinPerLevel;
};

// Five cards for each of three worlds, in table order; the first test flattens the worlds into one
// list and compares by position.
const std::vector<ExpectedCard> kCards = {
    {"w00", "mushroom", 4, 1.25f, 4, 5},       {"w00", "woodlog", 4, 1.25f, 5, 5},
    {"w00", "acorn", 4, 1.25f, 15, 5},         {"w00", "strawberry", 6, 1.55f, 90, 30},
    {"w00", "dragon", 8, 1.8f, 180, 60},       {"w01", "skeleton", 5, 1.435f, 18, 10},
    {"w01", "snake", 5, 1.435f, 9, 10},        {"w01", "spider", 5, 1.435f, 5, 10},
    {"w01", "ghost", 7, 1.685f, 85, 30},       {"w01", "eye", 10, 1.862f, 210, 60},
    {"w02", "fishman", 6, 1.6f, 25, 10},       {"w02", "leech", 6, 1.6f, 8, 10},
    {"w02", "mushroomToxic", 6, 1.6f, 12, 10}, {"w02", "salamander", 8, 1.8f, 80, 30},
    {"w02", "frog", 11, 1.96f, 240, 60},
};

const MuseumConfig& Card(const char* world, const char* monster) {
  for (const MuseumConfig& card : MuseumConfigs::Instance().GetConfigByWorldId(world))
    if (card.Id == monster) return card;
  ADD_FAILURE() << "no card " << monster;
  // ADD_FAILURE does not leave the function, so a card still has to be returned; it is static so
  // that the reference stays valid.
  static const MuseumConfig kNone;
  return kNone;
}

TEST_F(MuseumConfigsTest, BuiltInCardsMatchTheDesignByWorld) {
  const MuseumConfigs& table = MuseumConfigs::Instance();
  EXPECT_EQ(table.gameObject().parent(), configs);
  std::vector<std::string> worlds;
  std::vector<const MuseumConfig*> cards;
  table.GetConfigs().ForEach([&](const std::vector<MuseumConfig>& world) {
    // Guards front() below. Inside the lambda a failed ASSERT ends only this call, not the test.
    ASSERT_FALSE(world.empty());
    worlds.push_back(world.front().WorldId);
    // Keeps addresses and not copies, so the table must stay unchanged until the checks are done.
    for (const MuseumConfig& card : world) cards.push_back(&card);
  });
  EXPECT_EQ(worlds, (std::vector<std::string>{"w00", "w01", "w02"}));
  ASSERT_EQ(cards.size(), kCards.size());
  for (size_t i = 0; i < cards.size(); ++i) {
    const MuseumConfig& card = *cards[i];
    const ExpectedCard& e = kCards[i];
    SCOPED_TRACE(e.monster);
    EXPECT_EQ(card.Id, e.monster);
    EXPECT_EQ(card.WorldId, e.world);
    EXPECT_EQ(card.PaymentDelaySec, 15);
    EXPECT_EQ(card.KillAmountNeededBase, 15);
    EXPECT_EQ(card.PaymentBaseAmount, e.paymentBase);
    EXPECT_EQ(card.PaymentLevelPower, e.paymentPower);
    EXPECT_EQ(card.AwakeTimeMin, e.awakeMin);
    EXPECT_EQ(card.AwakeTimeMinPerLevel, e.awakeMinPerLevel);
  }
  EXPECT_EQ(table.GetConfigByWorldId("w01").size(), 5u);
  // An empty or unknown world id gives an empty list and not an error.
  EXPECT_TRUE(table.GetConfigByWorldId("").empty());
  EXPECT_TRUE(table.GetConfigByWorldId("w05").empty());
}

TEST_F(MuseumConfigsTest, LevelsFollowTheKills) {
  const MuseumConfig& mushroom = Card("w00", "mushroom");
  // B = 15: steps of B, 2B, 4B, 7B, 11B; levels reached at 15, 45, 105, 210, 375 kills.
  struct Step {
    int level, kills;
  };
  // The amount is what one level takes by itself, not a running total: 15 + 30 + 60 + 105 + 165 =
  // 375.
  for (const Step& s : {Step{0, 15}, Step{1, 30}, Step{2, 60}, Step{3, 105}, Step{4, 165}})
    EXPECT_EQ(mushroom.GetKillAmountNeeded(s.level), s.kills) << "level " << s.level;
  struct Case {
    int kills, level, withinLevel;
  };
  // 50 kills cover 15 and 30, which gives level 2 with 5 left over. Level 5 is the top, so 100000
  // kills stay there with 100000 - 375 = 99625 left over.
  for (const Case& c :
       {Case{0, 0, 0}, Case{14, 0, 14}, Case{15, 1, 0}, Case{44, 1, 29}, Case{45, 2, 0},
        Case{50, 2, 5}, Case{104, 2, 59}, Case{105, 3, 0}, Case{209, 3, 104}, Case{210, 4, 0},
        Case{374, 4, 164}, Case{375, 5, 0}, Case{400, 5, 25}, Case{100000, 5, 99625}}) {
    EXPECT_EQ(mushroom.GetLevel(c.kills), c.level) << c.kills << " kills";
    EXPECT_EQ(mushroom.GetCurrentMonsterKilled(c.kills), c.withinLevel) << c.kills << " kills";
  }
}

TEST_F(MuseumConfigsTest, PaymentAndMinutesAwakePerLevel) {
  struct Case {
    const char* world;
    const char* monster;
    // Dragon at level 2 gets 3.48 + 8, cut to 11 coins, and 180 + 2 x 60 = 300 minutes. Eye at
    // level 5 lies just above a whole number, 20.02 + 10, so a slightly lower power would pay 29.
    int level, payment, minutesAwake;
  };
  // floor(level ^ power + base) coins; minutes awake + level x minutes per level.
  for (const Case& c : {Case{"w00", "dragon", 2, 11, 300},      // 2 ^ 1.8 = 3.48
                        Case{"w00", "mushroom", 0, 4, 4},       // 0 ^ 1.25 = 0
                        Case{"w00", "mushroom", 1, 5, 9},       //
                        Case{"w00", "mushroom", 2, 6, 14},      // 2 ^ 1.25 = 2.38
                        Case{"w00", "mushroom", 5, 11, 29},     // 5 ^ 1.25 = 7.48
                        Case{"w01", "skeleton", 3, 9, 48},      // 3 ^ 1.435 = 4.84
                        Case{"w01", "ghost", 4, 17, 205},       // 4 ^ 1.685 = 10.34
                        Case{"w01", "eye", 5, 30, 510},         // 5 ^ 1.862 = 20.02
                        Case{"w02", "frog", 5, 34, 540},        // 5 ^ 1.96 = 23.44
                        Case{"w02", "salamander", 1, 9, 110}})  // 1 ^ 1.8 = 1
  {
    const MuseumConfig& card = Card(c.world, c.monster);
    EXPECT_EQ(card.GetPaymentAmount(c.level), c.payment) << c.monster << " " << c.level;
    EXPECT_EQ(card.GetMaxAwakeTimeMin(c.level), c.minutesAwake) << c.monster << " " << c.level;
  }
}

TEST_F(MuseumConfigsTest, OverrideChangesNothingAndReportsIdsThatAreNoWorld) {
  MuseumConfigs& table = MuseumConfigs::Instance();
  log->Clear();
  // The line break at the end leaves an empty last row, which accounts for the second message with
  // no id. mushroom is a card but no world, so it is reported too.
  table.LoadFromText("Id\tPaymentDelaySec\nw01\t5\nmushroom\t5\nw01\t6\n");
  // ghost is a card of w01, whose rows asked for 5 and 6 seconds, and it keeps the built-in 15.
  EXPECT_EQ(Card("w01", "ghost").PaymentDelaySec, 15);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"[Museum] failed to overwrite mushroom",
                                                  "[Museum] failed to overwrite "}))
      << "a world id changes nothing and is not reported, also when repeated";
}

}  // namespace
