/*
 * Pins the exact text a PlayerProfile writes and how it reads such a text back. Tests either fill
 * a profile and look at ToJson, or put a text into stored settings and build a profile from it,
 * then look at the values and at the captured log. Two kinds of absence matter throughout: a
 * record the text lacks keeps its constructor values, while a member missing from a record that is
 * there usually reads as zero, false or empty. Damaged input is logged and a copy of the text is
 * kept under another key. The UID is drawn anew for each profile, so comparisons of whole texts
 * cut it off first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "progression/CloudUser.h"
#include "progression/FreeRubiesProfile.h"
#include "progression/PlayerProfile.h"

namespace {

// Besides being the storage key, this name appears in the expected log lines and is the stem of
// the ".bad" keys that hold damaged texts.
constexpr const char* kKey = "profile-v12-00";
// How DateTime::MinValue is written. It has no "Z" and no offset because its kind is unspecified.
constexpr const char* kMinDate = R"({"ss":"0001-01-01T00:00:00.0000000"})";

// The text with its trailing "UID" member cut off, checking that it was there and 8 long.
std::string WithoutUid(const std::string& text) {
  // Searches from the end, because the UID is the last member written. Its value is random, so
  // only the length of the tail is checked: 8 characters between the quotes, then the closing
  // brace.
  const size_t at = text.rfind(R"(,"UID":")");
  EXPECT_NE(at, std::string::npos) << text;
  if (at == std::string::npos) return text;
  EXPECT_EQ(text.size() - at, std::string(R"(,"UID":"12345678"})").size()) << text;
  // The cut also removed the profile's closing brace, so it is put back.
  return text.substr(0, at) + "}";
}

// A profile read from text, as a start with that text stored would build it.
std::unique_ptr<PlayerProfile> Stored(const std::string& text) {
  // The text must be in the settings before the constructor runs, since that is where the profile
  // reads it.
  engine::Settings().SetString(kKey, text);
  return std::make_unique<PlayerProfile>(kKey);
}

// Joins the captured messages in order, each in brackets, so that one comparison checks their
// number, order and wording. An empty result means nothing was logged.
std::string Lines(const engine::CapturingLogSink& sink) {
  std::string out;
  for (const auto& e : sink.entries()) out += "[" + e.text + "]";
  return out;
}

class ProfileJsonTest : public ::testing::Test {
 protected:
  // Declared before the log capture, so the capture is built after the engine and is gone before
  // the engine is torn down.
  engine::Engine engine;
  engine::ScopedLogCapture log;
};

}  // namespace

TEST_F(ProfileJsonTest, NewProfileIsWrittenCompactInMemberOrderWithTheRulesDefaults) {
  const PlayerProfile profile(kKey);
  // False flags, zero numbers and unset texts are left out, while empty lists, empty maps and
  // dates are written. "Chests" is an empty object because neither chest exists. The empty
  // comments at the line ends keep a formatter from joining the pieces.
  const std::string expected = std::string("{") +                                         //
                               R"("Heroes":{"Heroes":[],"eq":[]},)" +                     //
                               R"("Keys":{"sd":)" + kMinDate + "}," +                     //
                               R"("Weapons":{"Weapons":[]},)" +                           //
                               R"("Worlds":{"w":[]},)" +                                  //
                               R"("Chests":{},)" +                                        //
                               R"("LootLimits":{"w":[]},)" +                              //
                               R"("Loots":{"Loots":{}},)" +                               //
                               R"("Settings":{"mu":true,"so":true},)" +                   //
                               R"("Museum":{"mu":[]},)" +                                 //
                               R"("MonsterMissions":{"mw":[],"wt":)" + kMinDate + "}," +  //
                               R"("annon":{},)" +                                         //
                               R"("Stats":{"mkill":{}},)" +                               //
                               R"("rew":{"codes":[]}})";
  EXPECT_EQ(WithoutUid(profile.ToJson()), expected);
  EXPECT_EQ(profile.UID().size(), 8u);
  EXPECT_FALSE(engine::Settings().HasKey(kKey));  // building writes nothing
}

TEST_F(ProfileJsonTest, RecordsFollowTheirMemberRules) {
  PlayerProfile profile(kKey);
  // The reference is used only until the next hero is added, so the code does not depend on the
  // list keeping its elements in place. The two worlds below are handled the same way.
  HeroProfile& hero = profile.Heroes.Heroes.emplace_back();
  hero.Id = "hero00";
  hero.Level = 1;
  hero.HP = 60;
  hero.CardCollectedCount = 1;
  profile.Heroes.Heroes.push_back(HeroProfile{"hero01", 1, 60, 0, true});
  profile.Heroes.CurrentHeroId = "hero00";
  profile.Heroes.EquippedWeaponIds = {"weapon01"};
  profile.Heroes.FreeHealAvailable = 3;
  profile.Weapons.Weapons.push_back(WeaponProfile{"weapon02", 1, 50, 0, true});
  WorldProfile& fresh = profile.Worlds.Worlds.emplace_back();
  fresh.Id = "w00";
  // Leaves the last completed level at its constructor value of -1, in contrast to the next world,
  // which sets it to 0.
  fresh.EndGameChestSpawned = 1;
  WorldProfile& started = profile.Worlds.Worlds.emplace_back();
  started.Id = "w01";
  started.LastCompletedLevelIndex = 0;
  // The empty first parameter must vanish from the text while the second appears as "p2". The
  // objective is given as 75 but is a float, so it is written as 75.0.
  started.Missions.push_back(MissionProfile{"m1", MissionType::MonsterKill, 0.5f, 75, "", "x"});
  profile.Loots.Loots.Set("lootRuby", LootProfile{"lootRuby", 100});
  profile.Loots.Loots.Set("lootCoin", LootProfile{"lootCoin", 0});
  // Music is on by default, so switching it off must make "mu" disappear instead of writing false.
  profile.Settings.MusicEnabled = false;
  profile.Settings.Language = "English";
  profile.Stats.TimePlayedSec = 10;
  profile.Stats.MonsterKills.Set("frog", 3);

  const std::string text = profile.ToJson();
  // Looks for a fragment anywhere in the text and prints both on failure. Fragments with closing
  // brackets also prove that no further member follows inside them.
  const auto has = [&](const std::string& part) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\nin " << text;
  };
  // A hero with no cards has no "cC"; the weapon's new flag is "in", the hero's "iN".
  has(R"("Heroes":{"Heroes":[{"Id":"hero00","lvl":1,"HP":60,"cC":1},)"
      R"({"Id":"hero01","lvl":1,"HP":60,"iN":true}],"curr":"hero00","eq":["weapon01"],"free":3})");
  has(R"("Weapons":{"Weapons":[{"Id":"weapon02","lvl":1,"HP":50,"in":true}]})");
  // -1 (never completed) is not zero and is written; 0 is left out. Floats carry a point.
  has(R"({"Id":"w00","mi":[],"comIndex":-1,"egcs":1})");
  has(R"({"Id":"w01","mi":[{"id":"m1","ty":1,"pr":0.5,"ob":75.0,"p2":"x"}]})");
  // Entries in the order they were added; an amount of 0 leaves only the id.
  has(R"("Loots":{"Loots":{"lootRuby":{"LootId":"lootRuby","q":100},)"
      R"("lootCoin":{"LootId":"lootCoin"}}})");
  has(R"("Settings":{"so":true,"lang":"English"})");
  has(R"("Stats":{"played":10.0,"mkill":{"frog":3}})");
  // Compact output has neither line breaks nor a space after a colon. None of the values set above
  // contains either, so a plain search is enough.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find(": "), std::string::npos);
}

TEST_F(ProfileJsonTest, ARoundTripChangesNothingButTheRedrawnUid) {
  PlayerProfile profile(kKey);
  profile.Heroes.Heroes.push_back(HeroProfile{"hero00", 3, 70, 6, false});
  profile.Heroes.CurrentHeroId = "hero00";
  profile.Heroes.EquippedWeaponIds = {"weapon01", "weapon03"};
  profile.Heroes.FreeHealAvailable = 2;
  // The seven digits of the fraction are all used, so a reader or writer with only millisecond or
  // microsecond precision would lose part of 1234567.
  profile.Keys.NextKeyStartDate.Time =
      *DateTime::FromCivil(2024, 3, 1, 8, 30, 0, 1234567, DateTimeKind::Utc);
  // The zero HP is left out of the text and has to come back as 0, so the round trip also covers
  // omitted members.
  profile.Weapons.Weapons.push_back(WeaponProfile{"weapon01", 2, 0, 4, false});
  profile.Weapons.Weapons.push_back(WeaponProfile{"weapon05", 1, 40, 0, true});
  WorldProfile& world = profile.Worlds.Worlds.emplace_back();
  world.Id = "w00";
  world.Missions.push_back(MissionProfile{"mw1", MissionType::MonsterKill, 12, 75, "frog", ""});
  world.LastUnlockedLevelIndex = 4;
  world.LastCompletedLevelIndex = 3;
  world.GamePlayed = 9;
  world.EndGameChestSpawned = 2;
  world.LastGameLost = true;
  profile.Worlds.LastSelectedWorldId = "w00";
  profile.Worlds.LastUnlockedWorldId = "w00";
  // No kind is passed for this date, so it is unspecified and written without a suffix. It must
  // not come back as UTC, which is checked at the end.
  profile.Chests.ChestFree = std::make_unique<ChestProfile>(
      ChestProfile{"chestTimedFree", 1, {*DateTime::FromCivil(2024, 2, 29, 23, 59, 59)}});
  profile.LootLimits.Loots.push_back(LootLimitProfile{
      "lootRuby", 0, {*DateTime::FromCivil(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc)}});
  profile.Loots.Loots.Set("lootKey", LootProfile{"lootKey", 11});
  // An entry with amount 0 must survive as an entry, although only its id is written.
  profile.Loots.Loots.Set("lootCoin", LootProfile{"lootCoin", 0});
  profile.Settings.BatterySavingEnabled = true;
  profile.Settings.SoundEnabled = false;
  profile.Settings.Language = "French";
  MuseumProfile& museum = profile.Museum.Museums.emplace_back();
  museum.WorldId = "w00";
  museum.Monsters.push_back(MuseumMonsterProfile{"frog", 16, {}, {}});
  MonsterMissionWorldProfile& quests = profile.MonsterMissions.Worlds.emplace_back();
  quests.WorldId = "w00";
  MonsterMissionProfile& quest = quests.Monsters.emplace_back();
  quest.MonsterId = "frog";
  quest.MissionsCompletedCount = 2;
  quest.CurrentMission = std::make_unique<MissionProfile>(
      MissionProfile{"q", MissionType::MonsterKill, 1.25f, 10, "frog", "weapon01"});
  quest.CanReplaceMission = true;
  // Its null CurrentMission must stay null after reading and not turn into an empty mission.
  quests.Monsters.emplace_back().MonsterId = "bat";  // no running quest
  profile.MonsterMissions.LastReset.Time = *DateTime::FromCivil(2024, 1, 2, 3, 4, 5);
  profile.Announcement.BetaWarningSeen = true;
  profile.Stats.TimePlayedSec = 12345;
  profile.Stats.MonsterKills.Set("frog", 40);
  profile.Stats.MonsterKills.Set("bat", 2);
  // The tab and the quotes have to be escaped when written and restored when read.
  profile.RemoteRewards.RedeemedCode = {"CODE1", "tab\there \"quoted\""};

  const std::string text = profile.ToJson();
  const auto back = Stored(text);
  // Comparing two written texts covers the members without listing them, but would miss a member
  // that is never written at all. The spot checks below look at values directly for that reason.
  EXPECT_EQ(WithoutUid(back->ToJson()), WithoutUid(text));
  EXPECT_NE(back->UID(), profile.UID());
  EXPECT_EQ(Lines(log.sink()), "");
  // Spot checks that the values, not only the text, came back.
  ASSERT_NE(back->Chests.ChestFree, nullptr);
  EXPECT_EQ(back->Chests.ChestAds, nullptr);
  EXPECT_EQ(back->Chests.ChestFree->ChestStartedDate.Time.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(back->Keys.NextKeyStartDate.Time, profile.Keys.NextKeyStartDate.Time);
  EXPECT_EQ(back->MonsterMissions.Worlds.front().Monsters.back().CurrentMission, nullptr);
  EXPECT_EQ(*back->Stats.MonsterKills.Find("bat"), 2);
  EXPECT_EQ(back->RemoteRewards.RedeemedCode.back(), "tab\there \"quoted\"");
}

TEST_F(ProfileJsonTest, ReadingMergesByTheRules) {
  // One text and the check for the profile read from it. An ASSERT that fails inside a check
  // leaves only that lambda, so the loop goes on with its remaining expectations.
  struct Case {
    const char* name;
    const char* text;
    std::function<void(const PlayerProfile&)> check;
  };
  const Case cases[] = {
      {"a world without comIndex gets 0, not -1", R"({"Worlds":{"w":[{"Id":"w00"}]}})",
       [](const PlayerProfile& p) {
         ASSERT_EQ(p.Worlds.Worlds.size(), 1u);
         // A fresh world starts at -1, which is written out. A text without the member therefore
         // means 0, a completed first level.
         EXPECT_EQ(p.Worlds.Worlds.front().LastCompletedLevelIndex, 0);
       }},
      {"music off is left out and reads back off", R"({"Settings":{"so":true}})",
       [](const PlayerProfile& p) {
         // "Settings" is present but lacks "mu", so the flag is cleared even though the
         // constructor sets it. In the next case the whole record is missing and the flag stays
         // true.
         EXPECT_FALSE(p.Settings.MusicEnabled);
         EXPECT_TRUE(p.Settings.SoundEnabled);
         // Writing the profile again leaves "mu" out once more, so the setting is stable over
         // repeated saves.
         EXPECT_NE(p.ToJson().find(R"("Settings":{"so":true})"), std::string::npos);
       }},
      {"a record the text lacks keeps its constructor values", R"({"Heroes":{}})",
       [](const PlayerProfile& p) {
         EXPECT_TRUE(p.Settings.MusicEnabled);
         EXPECT_TRUE(p.Settings.SoundEnabled);
       }},
      {"a stored UID and unknown members are ignored",
       R"({"UID":"aaaaaaaa","Extra":{"x":1},"Settings":{"mu":true,"new":5}})",
       [](const PlayerProfile& p) {
         EXPECT_NE(p.UID(), "aaaaaaaa");
         EXPECT_EQ(p.ToJson().find("Extra"), std::string::npos);
         // The profile does not carry unknown members or the old UID along; the next save drops
         // them.
         EXPECT_EQ(p.ToJson().find("aaaaaaaa"), std::string::npos);
       }},
      {"lists, maps and dates the text lacks or nulls read as empty",
       R"({"Heroes":{"Heroes":null},"Worlds":{"lastS":"w01"},"Stats":{"mkill":null},)"
       R"("MonsterMissions":{"mw":[]},"Keys":{"sd":null},"Loots":null})",
       [](const PlayerProfile& p) {
         EXPECT_TRUE(p.Heroes.Heroes.empty());
         EXPECT_TRUE(p.Worlds.Worlds.empty());
         EXPECT_EQ(p.Worlds.LastSelectedWorldId, "w01");
         EXPECT_TRUE(p.Stats.MonsterKills.empty());
         // "MonsterMissions" is there without "wt", and "sd" is null: both give the minimum date.
         // A date object with no readable text inside behaves differently and keeps the earlier
         // value, as a later test shows.
         EXPECT_EQ(p.MonsterMissions.LastReset.Time, DateTime::MinValue());
         EXPECT_EQ(p.Keys.NextKeyStartDate.Time, DateTime::MinValue());
         // A null list is written back as an empty one, and so is "eq", which the text did not
         // have.
         EXPECT_NE(p.ToJson().find(R"("Heroes":{"Heroes":[],"eq":[]})"), std::string::npos);
       }},
      {"a key met twice keeps its last value, at its first place",
       R"({"Loots":{"Loots":{"lootCoin":{"LootId":"lootCoin","q":5},"lootKey":{"LootId":"lootKey","q":1},)"
       R"("lootCoin":{"LootId":"lootCoin","q":7}}}})",
       [](const PlayerProfile& p) {
         // The text holds lootCoin 5, lootKey 1 and lootCoin 7. The second coin entry overwrites
         // the 5 without adding a third entry or moving the coin behind the key.
         ASSERT_EQ(p.Loots.Loots.size(), 2u);
         EXPECT_EQ(p.Loots.Loots.Find("lootCoin")->Amount, 7);
         EXPECT_EQ(p.Loots.Loots.begin()->first, "lootCoin");
       }},
      {"a coin record of 0 reads back as 0",
       R"({"Loots":{"Loots":{"lootCoin":{"LootId":"lootCoin"}}}})",
       [](const PlayerProfile& p) {
         // The entry exists because its key does; the missing "q" stands for 0.
         ASSERT_NE(p.Loots.Loots.Find("lootCoin"), nullptr);
         EXPECT_EQ(p.Loots.Loots.Find("lootCoin")->Amount, 0);
         EXPECT_EQ(p.Loots.Loots.Find("lootCoin")->LootId, "lootCoin");
       }},
      {"a date with Z reads as UTC", R"({"Keys":{"sd":{"ss":"2024-03-01T08:30:00.1234567Z"}}})",
       [](const PlayerProfile& p) {
         EXPECT_EQ(p.Keys.NextKeyStartDate.Time,
                   *DateTime::FromCivil(2024, 3, 1, 8, 30, 0, 1234567, DateTimeKind::Utc));
         // Writing must give back the same digits and the "Z", so neither precision nor kind is
         // lost.
         EXPECT_NE(p.ToJson().find(R"("sd":{"ss":"2024-03-01T08:30:00.1234567Z"})"),
                   std::string::npos);
       }},
      {"a chest or quest the text lacks is absent; one it has is made",
       R"({"Chests":{"ads":{"id":"chestInvalid"}},"MonsterMissions":{"mw":[{"wId":"w00",)"
       R"("ms":[{"mId":"frog","mi":{"id":"q","ob":5}},{"mId":"bat"}]}]}})",
       [](const PlayerProfile& p) {
         EXPECT_EQ(p.Chests.ChestFree, nullptr);
         ASSERT_NE(p.Chests.ChestAds, nullptr);
         EXPECT_EQ(p.Chests.ChestAds->Id, "chestInvalid");
         // A chest made from an id alone gets the minimum date for its start.
         EXPECT_EQ(p.Chests.ChestAds->ChestStartedDate.Time, DateTime::MinValue());
         const auto& monsters = p.MonsterMissions.Worlds.front().Monsters;
         ASSERT_NE(monsters.front().CurrentMission, nullptr);
         EXPECT_EQ(monsters.front().CurrentMission->Objective, 5.0f);
         // The quest has no "ty", which reads as 0 and so as MissionType::None.
         EXPECT_EQ(monsters.front().CurrentMission->MissionType, MissionType::None);
         EXPECT_EQ(monsters.back().CurrentMission, nullptr);
       }},
      {"integral floats read as integers, numbers as floats",
       R"({"Heroes":{"free":2.0},"Stats":{"played":7}})",
       [](const PlayerProfile& p) {
         // 2.0 has no fractional part and is accepted for an integer member; in the other
         // direction 7 is accepted for a float.
         EXPECT_EQ(p.Heroes.FreeHealAvailable, 2);
         EXPECT_EQ(p.Stats.TimePlayedSec, 7.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keeps lines from an earlier case out of the comparison below.
    log->Clear();
    const auto profile = Stored(c.text);
    c.check(*profile);
    EXPECT_EQ(Lines(log.sink()), "");
    // Loads the same text a second time for the return value, which the constructor cannot give.
    // It runs after the check, so it cannot influence the values tested there.
    EXPECT_TRUE(profile->Load(c.text));  // read cleanly
  }
}

TEST_F(ProfileJsonTest, AnUnreadableDateKeepsThePreviousValue) {
  PlayerProfile profile(kKey);
  // Differs from the minimum date, so keeping the old value can be told apart from resetting it.
  const DateTime earlier = *DateTime::FromCivil(2023, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc);
  profile.Keys.NextKeyStartDate.Time = earlier;
  profile.MonsterMissions.LastReset.Time = earlier;
  // Neither an unreadable date text nor a date object without "ss" counts as a failure: Load still
  // returns true.
  EXPECT_TRUE(profile.Load(R"({"Keys":{"sd":{"ss":"yesterday"}},"MonsterMissions":{"wt":{}}})"));
  EXPECT_EQ(profile.Keys.NextKeyStartDate.Time, earlier);
  EXPECT_EQ(profile.MonsterMissions.LastReset.Time, earlier);
  // A date text stays the same text through a round trip in every kind.
  engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(
      std::chrono::system_clock::time_point{}, std::chrono::hours(2)));
  // The three texts stand for the UTC, unspecified and local kinds. The clock installed above has
  // a two-hour offset, matching the "+02:00", so the local text can come back unchanged.
  for (const char* date : {"2024-03-01T08:30:00.0000001Z", "2024-03-01T08:30:00.5000000",
                           "2024-03-01T08:30:00.0000000+02:00"}) {
    SCOPED_TRACE(date);
    const std::string text = std::string(R"({"Keys":{"sd":{"ss":")") + date + R"("}}})";
    EXPECT_NE(Stored(text)->ToJson().find(date), std::string::npos);
  }
}

TEST_F(ProfileJsonTest, AMemberOfTheWrongTypeIsLoggedLeftAsMissingAndTheRestIsRead) {
  const auto profile =
      Stored(R"({"Heroes":{"Heroes":[{"Id":"hero00","lvl":"high","HP":60},7],"free":4294967296},)"
             R"("Settings":{"mu":1,"lang":"English"},"Keys":{"sd":{"ss":5}}})");
  // The list held two elements, but the bare 7 is no record and is dropped. The hero before it
  // stays, losing only its level.
  ASSERT_EQ(profile->Heroes.Heroes.size(), 1u);
  EXPECT_EQ(profile->Heroes.Heroes.front().Level, 0);
  EXPECT_EQ(profile->Heroes.Heroes.front().HP, 60);
  // 4294967296 is 2^32 and would also become 0 by wrapping around, so it is the log line below
  // that proves the number was refused.
  EXPECT_EQ(profile->Heroes.FreeHealAvailable, 0);
  // A wrong type counts as missing inside a present record, so the flag ends up false and does not
  // keep the constructor's true.
  EXPECT_FALSE(profile->Settings.MusicEnabled);
  EXPECT_EQ(profile->Settings.Language, "English");
  // The lines follow the order of the profile's members and not that of the text: "Keys" is
  // reported before "Settings" although it comes last in the input. One summary line closes the
  // list and names the key that holds the copy.
  EXPECT_EQ(Lines(log.sink()),
            "[Failed to read 'profile-v12-00' member 'Heroes.Heroes[0].lvl': not a 32-bit "
            "integer]"
            "[Failed to read 'profile-v12-00' member 'Heroes.Heroes[1]': not a record]"
            "[Failed to read 'profile-v12-00' member 'Heroes.free': not a 32-bit integer]"
            "[Failed to read 'profile-v12-00' member 'Keys.sd.ss': not a text]"
            "[Failed to read 'profile-v12-00' member 'Settings.mu': not true or false]"
            "[Failed to read 'profile-v12-00': some members could not be read; kept it as "
            "'profile-v12-00.bad' and keeping the rest]");
  PlayerProfile again(kKey);
  // The return value is false as soon as one member has the wrong type, even though the rest is
  // still read.
  EXPECT_FALSE(again.Load(R"({"Settings":{"mu":1}})"));
}

TEST_F(ProfileJsonTest, ATextThatIsNoJsonObjectReadsNothing) {
  struct Case {
    const char* text;
    const char* problem;
    const char* kept;  // each damaged text gets a key of its own
  };
  // The order matters: the settings live through the whole loop, so each damaged text finds the
  // earlier names taken and gets the next number.
  const Case cases[] = {
      {"{not json", "not valid JSON", "profile-v12-00.bad"},
      {"[1,2]", "not a JSON object", "profile-v12-00.bad-2"},
      {"\"text\"", "not a JSON object", "profile-v12-00.bad-3"},
      {"{\"Settings\":{\"mu\":tru}}", "not valid JSON", "profile-v12-00.bad-4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log->Clear();
    const auto profile = Stored(c.text);
    // Nothing was read, so the constructor's values stand, including the last case, whose text
    // does mention "mu".
    EXPECT_TRUE(profile->Settings.MusicEnabled);
    // Two lines are logged. The first says "not a JSON object" even for text that does not parse;
    // the second gives the specific problem and the key of the copy.
    EXPECT_EQ(Lines(log.sink()),
              std::string("[Failed to read 'profile-v12-00': not a JSON object]") +
                  "[Failed to read 'profile-v12-00': " + c.problem + "; kept it as '" + c.kept +
                  "' and starting a new profile]");
    // The damaged text is kept exactly as it was, so it can still be looked at later.
    EXPECT_EQ(engine::Settings().GetString(c.kept), c.text);
    EXPECT_FALSE(profile->Load(c.text));
  }
}

TEST_F(ProfileJsonTest, TextsAreEscapedAndBytesThatAreNoUtf8BecomeReplacementCharacters) {
  PlayerProfile profile(kKey);
  // A control character with characters that need escaping, then valid UTF-8, then three bytes
  // that form no valid sequence.
  profile.RemoteRewards.RedeemedCode = {std::string("a\x01\n\"\\b"), "caf\xC3\xA9",
                                        std::string("bad\xE9") + "\xC0\xAF"};
  const std::string text = profile.ToJson();
  EXPECT_NE(text.find(R"("codes":["a\u0001\n\"\\b","café","bad���"])"), std::string::npos) << text;
  const auto back = Stored(text);
  EXPECT_EQ(back->RemoteRewards.RedeemedCode.front(), std::string("a\x01\n\"\\b"));
  // EF BF BD is the UTF-8 form of the replacement character. The original bytes are gone after one
  // save, so such a text does not survive a round trip.
  EXPECT_EQ(back->RemoteRewards.RedeemedCode.back(), "bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(ProfileJsonTest, FloatsKeepTheirShortestTextWithADecimalPoint) {
  struct Case {
    float value;
    const char* text;
  };
  // The values cover whole numbers, which need ".0" added, and both exponent forms. For 1e20 the
  // point goes before the exponent, giving 1.0e+20 and not 1e+20.0.
  const Case cases[] = {{10.0f, "10.0"},     {0.1f, "0.1"},      {1.25f, "1.25"},
                        {-3.0f, "-3.0"},     {1e20f, "1.0e+20"}, {16777216.0f, "16777216.0"},
                        {1.5e-7f, "1.5e-07"}};
  for (const Case& c : cases) {
    PlayerProfile profile(kKey);
    profile.Stats.TimePlayedSec = c.value;
    const std::string text = profile.ToJson();
    // The comma is part of the search so that 10.0 would not match a longer number such as 10.01.
    // It is there because "mkill" follows "played".
    EXPECT_NE(text.find(std::string(R"("played":)") + c.text + ","), std::string::npos)
        << c.text << " in " << text;
    // Compares exactly, since the shortest text must still lead back to the same float.
    EXPECT_EQ(Stored(text)->Stats.TimePlayedSec, c.value) << c.text;
  }
}

TEST_F(ProfileJsonTest, TheSmallRecordsOutsideTheProfileUseTheSameRules) {
  FreeRubiesProfile rubies;
  // The false flag is omitted and the date is written even at its minimum, just as in the profile.
  EXPECT_EQ(rubies.ToJson(), std::string(R"({"cd":)") + kMinDate + "}");
  rubies.Consumed = true;
  rubies.ConsumedDate.Time = *DateTime::FromCivil(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  const std::string text = rubies.ToJson();
  EXPECT_EQ(text, R"({"c":true,"cd":{"ss":"2024-03-01T00:00:00.0000000Z"}})");
  FreeRubiesProfile back;
  EXPECT_TRUE(back.Load(text));
  EXPECT_TRUE(back.Consumed);
  EXPECT_EQ(back.ConsumedDate.Time, rubies.ConsumedDate.Time);

  CloudUser user{"P1"};
  EXPECT_EQ(user.ToJson(), R"({"PlayfabId":"P1"})");
  CloudUser read;
  // The unknown member "x" is skipped and does not make the load fail.
  EXPECT_TRUE(read.Load(R"({"PlayfabId":"ABC","x":1})"));
  EXPECT_EQ(read.PlayfabId, "ABC");
  EXPECT_TRUE(read.Load("{}"));  // "always": a missing member keeps the value
  EXPECT_EQ(read.PlayfabId, "ABC");
}
