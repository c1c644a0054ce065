// The saved profile: writing and reading a full one as text, and one durable save of it, beside
// the engine's bare SQLite commit of a one-byte value measured in the same run. Read the figures
// as ratios to BM_BareSqliteCommit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/SqliteSettings.h"
#include "progression/PlayerProfile.h"

namespace {

constexpr const char* kKey = "profile-v12-00";

std::string Id(const char* prefix, int i) { return prefix + std::to_string(i); }

// Every record of a late-game profile filled: 3 worlds with their missions, 9 weapons, the hero,
// 7 museum cards and quests per world, every loot kind, kills of 21 monsters.
std::unique_ptr<PlayerProfile> FullProfile() {
  auto p = std::make_unique<PlayerProfile>(kKey);
  const DateTime date = *DateTime::FromCivil(2024, 3, 1, 8, 30, 0, 1234567, DateTimeKind::Utc);
  p->Heroes.Heroes.push_back(HeroProfile{"hero00", 12, 190, 90, false});
  p->Heroes.CurrentHeroId = "hero00";
  p->Heroes.EquippedWeaponIds = {"weapon01", "weapon02", "weapon03"};
  p->Heroes.FreeHealAvailable = 2;
  p->Keys.NextKeyStartDate.Time = date;
  for (int i = 1; i <= 9; ++i)
    p->Weapons.Weapons.push_back(WeaponProfile{Id("weapon0", i), 8, 45, 40, i % 2 == 0});
  for (int w = 0; w < 3; ++w) {
    WorldProfile& world = p->Worlds.Worlds.emplace_back();
    world.Id = Id("w0", w);
    for (int m = 0; m < 3; ++m)
      world.Missions.push_back(MissionProfile{Id("mission", w * 3 + m), MissionType::MonsterKill,
                                              12.5f, 75, "monster07", "weapon02"});
    world.LastUnlockedLevelIndex = 14;
    world.LastCompletedLevelIndex = 13;
    world.GamePlayed = 321;
    world.EndGameChestSpawned = 40;
    world.LastGameLost = true;
  }
  p->Worlds.LastSelectedWorldId = "w02";
  p->Worlds.LastUnlockedWorldId = "w02";
  p->Chests.ChestFree = std::make_unique<ChestProfile>(ChestProfile{"chestTimedFree", 1, {date}});
  p->Chests.ChestAds = std::make_unique<ChestProfile>(ChestProfile{"chestAds", 2, {date}});
  p->LootLimits.Loots.push_back(LootLimitProfile{"lootRuby", 0, {date.Date()}});
  for (const char* id : {"lootRuby", "lootCoin", "lootKey", "lootLife", "lootItemBomb"})
    p->Loots.Loots.Set(id, LootProfile{id, 123456});
  p->Settings.Language = "English";
  p->Stats.TimePlayedSec = 987654;
  for (int w = 0; w < 3; ++w) {
    MuseumProfile& museum = p->Museum.Museums.emplace_back();
    museum.WorldId = Id("w0", w);
    MonsterMissionWorldProfile& quests = p->MonsterMissions.Worlds.emplace_back();
    quests.WorldId = Id("w0", w);
    for (int m = 0; m < 7; ++m) {
      const std::string monster = Id("monster", w * 7 + m);
      museum.Monsters.push_back(MuseumMonsterProfile{monster, 180, {date}, {date}});
      MonsterMissionProfile& quest = quests.Monsters.emplace_back();
      quest.MonsterId = monster;
      quest.MissionsCompletedCount = 6;
      quest.CurrentMission = std::make_unique<MissionProfile>(
          MissionProfile{"quest", MissionType::MonsterKill, 3, 10, monster, "weapon01"});
      quest.CanReplaceMission = true;
      p->Stats.MonsterKills.Set(monster, 4321);
    }
  }
  p->MonsterMissions.LastReset.Time = date;
  p->RemoteRewards.RedeemedCode = {"WELCOME", "SPRING2024", "THANKYOU"};
  return p;
}

void BM_ProfileToJson(benchmark::State& state) {
  engine::Engine engine;
  const auto profile = FullProfile();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = profile->ToJson();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProfileToJson);

// Reading alone: the text merged into a fresh profile.
void BM_ProfileFromJson(benchmark::State& state) {
  engine::Engine engine;
  const std::string text = FullProfile()->ToJson();
  for (auto _ : state) {
    state.PauseTiming();
    auto profile = std::make_unique<PlayerProfile>(kKey);
    state.ResumeTiming();
    benchmark::DoNotOptimize(profile->Load(text));
    state.PauseTiming();
    profile.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProfileFromJson);

// A new empty profile: its records and the 8-character id drawn from the secure source.
void BM_ProfileNew(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) {
    PlayerProfile profile(kKey);
    benchmark::DoNotOptimize(profile.UID());
  }
}
BENCHMARK(BM_ProfileNew);

class TempStore {
 public:
  TempStore()
      : folder_(std::filesystem::temp_directory_path() /
                ("rb-profile-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
  }
  ~TempStore() { std::filesystem::remove_all(folder_); }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The reference: one value of one byte committed.
void BM_BareSqliteCommit(benchmark::State& state) {
  engine::Engine engine;
  TempStore temp;
  engine::SqliteSettings store("rb-bench", temp.folder());
  int i = 0;
  for (auto _ : state) {
    store.SetString("k", (++i & 1) ? "a" : "b");
    benchmark::DoNotOptimize(store.Save());
  }
}
BENCHMARK(BM_BareSqliteCommit)->Unit(benchmark::kMicrosecond);

// What Player::Save does at a pause: the profile as text, stored, and committed.
void BM_ProfileDurableSave(benchmark::State& state) {
  engine::Engine engine;
  TempStore temp;
  engine::SqliteSettings store("rb-bench", temp.folder());
  const auto profile = FullProfile();
  for (auto _ : state) {
    store.SetString(kKey, profile->ToJson());
    benchmark::DoNotOptimize(store.Save());
  }
}
BENCHMARK(BM_ProfileDurableSave)->Unit(benchmark::kMicrosecond);

}  // namespace
