// Kill missions over their saved records: counting, completion, the kill filters, the texts and
// the factory's choice of mission.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/MissionConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "progression/GameEvents.h"
#include "progression/Mission.h"
#include "progression/MissionFactory.h"
#include "progression/MissionKillMonsters.h"
#include "progression/NoMission.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// Builds a row by hand, so a test need not depend on the table. An empty monster or weapon leaves
// that filter open.
MissionConfig Kill(std::string id, float objective, std::string monster, std::string weapon) {
  return MissionConfig{std::move(id),      MissionType::MonsterKill, objective,
                       std::move(monster), std::move(weapon),        0};
}

// The objective stored here lasts only until the factory makes a mission, which overwrites it from
// the row.
MissionProfile Saved(std::string id, float progress, float objective,
                     MissionType type = MissionType::MonsterKill) {
  return MissionProfile{std::move(id), type, progress, objective, {}, {}};
}

class MissionTest : public ProgressionFixture {
 protected:
  MissionTest() { WorldConfigs::Instance(); }  // adds the unlock missions to the mission table

  // The table's mission over a record of the given progress.
  std::unique_ptr<Mission> Unlock(const char* id, float progress) {
    const MissionConfig& row = MissionConfigs::Instance().GetConfig(id);
    // A mission writes into the record it is given, so the fixture keeps the record for the whole
    // test. Each one has its own allocation, so its address holds when the vector grows. The
    // objective of 0 is replaced by the row's in Create.
    profiles.push_back(std::make_unique<MissionProfile>(Saved(id, progress, 0)));
    return MissionFactory::Create(profiles.back().get(), row);
  }
  // Returns an index into counters, not a count: read *counters[c] after the calls under test. The
  // handler shares ownership of its counter and also checks that the event passes the mission it
  // was added to.
  int CountCompletions(Mission& mission) {
    auto count = std::make_shared<int>(0);
    mission.CompletedEvent.Add([count, &mission](Mission& m) {
      EXPECT_EQ(&m, &mission);
      ++*count;
    });
    counters.push_back(count);
    return static_cast<int>(counters.size()) - 1;
  }

  GameEvents events;
  std::vector<std::unique_ptr<MissionProfile>> profiles;
  std::vector<std::shared_ptr<int>> counters;
};

}  // namespace

// Starts one kill short: 74 + 1 = 75 reaches the objective and raises the event. The second kill
// and AddProgress(3) would make 79, but a completed mission takes no more.
TEST_F(MissionTest, TheLastKillCompletesOnceAndLaterKillsChangeNothing) {
  std::unique_ptr<Mission> mission = Unlock("missionUnlockWorld01.01n", 74);
  ASSERT_NE(dynamic_cast<MissionKillMonsters*>(mission.get()), nullptr);
  const int c = CountCompletions(*mission);
  mission->Register(events);
  EXPECT_FALSE(mission->Completed());

  events.OnMonsterKilled("woodlog", "weapon03");
  EXPECT_FLOAT_EQ(mission->Progress(), 75);
  EXPECT_FLOAT_EQ(profiles.back()->Progress, 75);  // written into the saved record at once
  EXPECT_TRUE(mission->Completed());
  EXPECT_EQ(*counters[c], 1);

  events.OnMonsterKilled("woodlog", "weapon03");
  mission->AddProgress(3);
  EXPECT_FLOAT_EQ(mission->Progress(), 75);
  EXPECT_EQ(*counters[c], 1);
  EXPECT_EQ(mission->GetProgressionText(), "75/75");

  // Off the hub nothing more is heard.
  mission->UnRegister(events);
  EXPECT_EQ(events.MonsterKilledEvent.Count(), 0u);
}

TEST_F(MissionTest, ProgressStopsAtTheObjective) {
  // 8 + 5 = 13 is cut to 10, so Progress01 gives 1 and not 1.3. Overshooting completes the mission
  // just as landing on the objective does.
  MissionProfile profile = Saved("m", 8, 10);
  MissionKillMonsters mission(profile, Kill("m", 10, "", ""));
  const int c = CountCompletions(mission);
  mission.AddProgress(5);
  EXPECT_FLOAT_EQ(profile.Progress, 10);
  EXPECT_FLOAT_EQ(mission.Progress01(), 1);
  EXPECT_EQ(*counters[c], 1);
}

// Both filters have to pass, and ids are compared whole: a mushroom mission ignores mushroomToxic.
// The chest rows use a mission open to any monster and weapon, so the chest rule alone can refuse
// them.
TEST_F(MissionTest, OnlyTheNamedMonsterAndWeaponCountAndChestsNever) {
  struct Case {
    const char* monster;  // the mission's; empty for any
    const char* weapon;
    const char* killed;
    const char* killedWith;
    bool counts;
  };
  const Case cases[] = {
      {"", "", "woodlog", "weapon02", true},
      {"", "", "chestSmall", "weapon01", false},
      {"", "", "chest", "", false},
      {"", "", "chestLocked", "weapon01", false},
      {"mushroom", "weapon01", "mushroom", "weapon01", true},
      {"mushroom", "weapon01", "mushroom", "weapon02", false},
      {"mushroom", "weapon01", "woodlog", "weapon01", false},
      {"mushroom", "", "mushroom", "weapon09", true},
      {"mushroom", "", "mushroomToxic", "weapon09", false},
      {"", "weapon05", "ghost", "weapon05", true},
      {"", "weapon05", "ghost", "", false},
  };
  for (const Case& k : cases) {
    MissionProfile profile = Saved("m", 0, 10);
    MissionKillMonsters mission(profile, Kill("m", 10, k.monster, k.weapon));
    mission.Register(events);
    events.OnMonsterKilled(k.killed, k.killedWith);
    // The hub outlives the case while the mission and its record do not, so the mission leaves the
    // hub before the next kill is sent.
    mission.UnRegister(events);
    EXPECT_FLOAT_EQ(profile.Progress, k.counts ? 1 : 0)
        << "mission (" << k.monster << ", " << k.weapon << ") heard " << k.killed << " with "
        << k.killedWith;
  }
}

TEST_F(MissionTest, TheUnlockMissionsDescribeThemselves) {
  struct Case {
    const char* id;
    const char* description;
    const char* compact;
  };
  const Case cases[] = {
      {"missionUnlockWorld01.01n", "Beat 75 monsters", "Beat 75 monsters"},
      {"missionUnlockWorld01.02n", "Beat 15 MAGIC MUSHROOM with the SWORD",
       "Beat <color=#FF4364>15</color> with the SWORD"},
      {"missionUnlockWorld01.03n", "Beat 10 MAGIC MUSHROOM with the HAMMER",
       "Beat <color=#FF4364>10</color> with the HAMMER"},
      {"missionUnlockWorld02.01", "Beat 500 monsters", "Beat 500 monsters"},
      {"missionUnlockWorld02.02", "Beat 10 GHOST with the AXE",
       "Beat <color=#FF4364>10</color> with the AXE"},
      {"missionUnlockWorld02.03", "Beat 20 SPIDER with the LANCE",
       "Beat <color=#FF4364>20</color> with the LANCE"},
  };
  for (const Case& k : cases) {
    // The saved objective is 0, so the numbers in the texts can only come from the rows. With a
    // monster and a weapon, the compact form drops the monster's name and colours the count;
    // without them both forms are equal.
    std::unique_ptr<Mission> mission = Unlock(k.id, 3);
    EXPECT_EQ(mission->GetDescription(), k.description) << k.id;
    EXPECT_EQ(mission->GetDescriptionCompact(), k.compact) << k.id;
  }
  std::unique_ptr<Mission> sword = Unlock("missionUnlockWorld01.02n", 3);
  EXPECT_EQ(sword->GetProgressionText(), "3/15");
  EXPECT_EQ(sword->ToString(),
            "[MissionKillMonsters] Beat 15 MAGIC MUSHROOM with the SWORD. Progress: 3/15");
}

// The monster's name appears only when its id has a row and the mission also names a weapon.
TEST_F(MissionTest, AMonsterWithoutARowReadsAsMonsters) {
  // Four missions can share this record because only their texts are read. The half point shows
  // that the progress text keeps a fraction.
  MissionProfile profile = Saved("m", 0.5f, 12);
  // Any monster with one weapon, and a monster the table lacks.
  MissionKillMonsters anyWithSword(profile, Kill("m", 12, "", "weapon01"));
  EXPECT_EQ(anyWithSword.GetDescription(), "Beat 12 monsters with the SWORD");
  MissionKillMonsters unknown(profile, Kill("m", 12, "yeti", "weapon02"));
  EXPECT_EQ(unknown.GetDescription(), "Beat 12 monsters with the HAMMER");
  // A weapon the table lacks is named by its id.
  MissionKillMonsters oddWeapon(profile, Kill("m", 12, "mushroom", "weapon77"));
  EXPECT_EQ(oddWeapon.GetDescription(), "Beat 12 MAGIC MUSHROOM with the weapon77");
  // A monster without a weapon says monsters too.
  MissionKillMonsters mushrooms(profile, Kill("m", 12, "mushroom", ""));
  EXPECT_EQ(mushrooms.GetDescription(), "Beat 12 monsters");
  EXPECT_EQ(mushrooms.GetProgressionText(), "0.5/12");
}

TEST_F(MissionTest, TheFactoryTakesTheObjectiveFromTheRowAndTheKindFromTheRecord) {
  // A changed definition overrides the saved objective.
  MissionProfile saved = Saved("m", 4, 15);
  // The row's 20 replaces the saved 15 while the progress of 4 is kept, so a changed mission goes
  // on from where the player stood.
  std::unique_ptr<Mission> kill = MissionFactory::Create(&saved, Kill("m", 20, "", ""));
  ASSERT_NE(dynamic_cast<MissionKillMonsters*>(kill.get()), nullptr);
  EXPECT_FLOAT_EQ(saved.Objective, 20);
  EXPECT_FLOAT_EQ(kill->Progress(), 4);

  // Without a valid row (or a record): an empty mission on a record of its own.
  MissionProfile untouched = Saved("m", 4, 15);
  std::unique_ptr<Mission> missing =
      MissionFactory::Create(&untouched, MissionConfigs::Instance().GetConfig("missionNobodyMade"));
  ASSERT_NE(dynamic_cast<NoMission*>(missing.get()), nullptr);
  EXPECT_EQ(missing->GetDescription(), "");
  EXPECT_NE(&missing->Profile(), &untouched);
  EXPECT_FLOAT_EQ(untouched.Objective, 15) << "the given record is left alone";
  EXPECT_FLOAT_EQ(untouched.Progress, 4);
  // The temporary mission lives to the end of the full expression, so the raw pointer is still
  // good when compared.
  EXPECT_NE(dynamic_cast<NoMission*>(MissionFactory::Create(nullptr, Kill("m", 20, "", "")).get()),
            nullptr);

  // A saved kind of None keeps its record; an unknown kind gets a record of its own.
  MissionProfile none = Saved("m", 1, 15, MissionType::None);
  // The row is a valid kill row, so the result shows that the record's kind decides which class is
  // made.
  std::unique_ptr<Mission> noneMission = MissionFactory::Create(&none, Kill("m", 20, "", ""));
  ASSERT_NE(dynamic_cast<NoMission*>(noneMission.get()), nullptr);
  EXPECT_EQ(&noneMission->Profile(), &none);
  MissionProfile odd = Saved("m", 1, 15, static_cast<MissionType>(7));
  std::unique_ptr<Mission> oddMission = MissionFactory::Create(&odd, Kill("m", 20, "", ""));
  ASSERT_NE(dynamic_cast<NoMission*>(oddMission.get()), nullptr);
  EXPECT_NE(&oddMission->Profile(), &odd);
}

// With an objective of 0, a bare progress >= objective test would report completion at once and
// the division would give NaN. Progress is still capped at the objective, so adding 1 leaves the
// text at 0/0.
TEST_F(MissionTest, AMissionWithoutAnObjectiveNeitherCountsAsProgressNorCompletes) {
  NoMission empty;
  const int c = CountCompletions(empty);
  EXPECT_FLOAT_EQ(empty.Progress01(), 0);  // not 0 / 0
  EXPECT_FALSE(empty.Completed());
  empty.AddProgress(1);
  EXPECT_FALSE(empty.Completed());
  EXPECT_EQ(*counters[c], 0);
  EXPECT_EQ(empty.GetProgressionText(), "0/0");

  MissionProfile zero = Saved("m", 0, 0);
  MissionKillMonsters kill(zero, Kill("m", 0, "", ""));
  kill.Register(events);
  events.OnMonsterKilled("mushroom", "weapon01");
  EXPECT_FLOAT_EQ(kill.Progress01(), 0);
  EXPECT_FALSE(kill.Completed());
  kill.UnRegister(events);
}

TEST_F(MissionTest, TheDebugStepAddsAQuarterRoundedHalfToEven) {
  struct Case {
    float objective;
    float added;
  };
  // The quarters are 2.5, 3.75, 18.75, 1.25 and 0.5. The first and the last are ties and go to the
  // even neighbour, 2 and 0, so an objective of 2 gains nothing from the step.
  for (const Case k : {Case{10, 2}, Case{15, 4}, Case{75, 19}, Case{5, 1}, Case{2, 0}}) {
    MissionProfile profile = Saved("m", 0, k.objective);
    MissionKillMonsters mission(profile, Kill("m", k.objective, "", ""));
    mission.ForceIncreasePogress();
    EXPECT_FLOAT_EQ(profile.Progress, k.added) << "objective " << k.objective;
  }
}
