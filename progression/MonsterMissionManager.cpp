/*
 * Ties each slot to a saved record and to the mission that writes into that record, and keeps the
 * three in step through battles, claims and the daily timer. Kills reach the missions through the
 * battle's hub between RegisterGameEvents and UnRegisterGameEvents; a completion comes back
 * through OnMissionCompleted and goes out on the manager's own events. A slot's quest is taken
 * away through DropMission before its record changes, because the mission points into the record.
 * LastReset is the only saved part of the clock, and the timer is rebuilt from it.
 */
#include "progression/MonsterMissionManager.h"

#include <cmath>

#include "engine/core/Random.h"
#include "foundation/App.h"
#include "foundation/tables/AdventureLevelConfigs.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/MissionConfig.h"
#include "foundation/tables/MonsterConfigs.h"
#include "foundation/tables/RewardConfigs.h"
#include "foundation/tables/WorldConfigs.h"
#include "foundation/utils/Utils.h"
#include "progression/GameEvents.h"
#include "progression/Mission.h"
#include "progression/MissionFactory.h"
#include "progression/MissionKillMonsters.h"
#include "progression/MonsterMissionData.h"
#include "progression/MonsterMissionProfiles.h"
#include "progression/PlayerStatsManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/Reward.h"
#include "progression/RewardContext.h"
#include "progression/RewardFactory.h"
#include "progression/RewardLoot.h"
#include "progression/Timer.h"

namespace {

constexpr float kObjectives[] = {5, 10, 15};
constexpr double kDaySeconds = MonsterMissionManager::QuestDurationMinutes * 60.0;

// The same rule as Mission::Completed, but read from the record, so the refresh can judge a quest
// without a mission object.
bool IsQuestCompleted(const MissionProfile* quest) {
  return quest && quest->Objective > 0 && quest->Progress >= quest->Objective;
}

}  // namespace

MonsterMissionManager::MonsterMissionManager(MonsterMissionProfiles& missions,
                                             TimeManager& timeManager, PlayerWeaponManager& weapons,
                                             PlayerStatsManager& stats)
    : _missions(missions), _timeManager(&timeManager), _weaponManager(weapons), _stats(stats) {
  // A save without worlds has no day to continue: UpdateTimer turns this value into the current
  // time, so the first start refreshes nothing.
  if (_missions.Worlds.empty()) _missions.LastReset.Time = DateTime::MinValue();
  const AdventureLevelConfigs& levels = AdventureLevelConfigs::Instance();
  for (const WorldConfig* world : WorldConfigs::Instance().GetAllConfigs())
    for (const std::string& monsterId : levels.GetMonsterIds(world->Id)) {
      // The slot keeps a reference to this record, so its address must stay valid while records of
      // further monsters are appended.
      MonsterMissionProfile& profile = GetMonsterProfile(world->Id, monsterId);
      std::unique_ptr<Mission> mission;
      // A saved quest is rebuilt with its own objective and weapon instead of being rolled again.
      // Without one the slot starts with a null mission.
      if (MissionProfile* quest = profile.CurrentMission.get())
        mission = MissionFactory::Create(quest, CreateMissionConfig(world->Id, monsterId, quest));
      _slots.insert_or_assign(
          monsterId, std::make_unique<MonsterMissionData>(profile, std::move(mission), world->Id));
    }
  timeManager.Events().TimerFinishedEvent.Add(this, &MonsterMissionManager::OnTimerFinished);
  // Comes after the loop because an expired day replaces quests through the slots. A refresh
  // raised from here reaches no listener, as Events() can't be used before construction ends.
  UpdateTimer();

  // The quest's card: one random weapon card of the quest's world.
  RewardConfigs::Instance().AddConfig(RewardConfigs::kColumns.Make(
      QuestRewardCard1, RewardType::weapon, "", 1, 1, 0, 0, 1, "", true));
}

MonsterMissionManager::~MonsterMissionManager() {
  if (TimeManager* timeManager = _timeManager.get()) {
    timeManager->Events().TimerFinishedEvent.Remove(this, &MonsterMissionManager::OnTimerFinished);
    // The time manager was handed this timer in StartDay, so it is taken back here.
    if (_timer) timeManager->Unregister(*_timer);
  }
}

std::vector<MonsterMissionData*> MonsterMissionManager::GetWorldMonsterData(
    std::string_view worldId) const {
  std::vector<MonsterMissionData*> slots;
  for (const std::string& monsterId : AdventureLevelConfigs::Instance().GetMonsterIds(worldId))
    if (MonsterMissionData* slot = GetMonsterData(monsterId)) slots.push_back(slot);
  return slots;
}

MonsterMissionData* MonsterMissionManager::GetMonsterData(std::string_view monsterId) const {
  const auto it = _slots.find(monsterId);
  return it == _slots.end() ? nullptr : it->second.get();
}

MonsterMissionWorldProfile& MonsterMissionManager::GetWorldProfile(std::string_view worldId) {
  for (MonsterMissionWorldProfile& world : _missions.Worlds)
    if (world.WorldId == worldId) return world;
  _missions.Worlds.push_back({std::string(worldId), {}});
  return _missions.Worlds.back();
}

MonsterMissionProfile& MonsterMissionManager::GetMonsterProfile(
    MonsterMissionWorldProfile& worldProfile, std::string_view monsterId) {
  for (MonsterMissionProfile& monster : worldProfile.Monsters)
    if (monster.MonsterId == monsterId) return monster;
  MonsterMissionProfile added;
  added.MonsterId = std::string(monsterId);
  // A new record gets a quest at once only if the monster was killed before; for a locked monster
  // CreateMissionProfile returns null and the rolled definition is dropped.
  added.CurrentMission = CreateMissionProfile(
      monsterId, CreateMissionConfig(worldProfile.WorldId, monsterId, nullptr), false);
  worldProfile.Monsters.push_back(std::move(added));
  return worldProfile.Monsters.back();
}

MonsterMissionProfile& MonsterMissionManager::GetMonsterProfile(std::string_view worldId,
                                                                std::string_view monsterId) {
  return GetMonsterProfile(GetWorldProfile(worldId), monsterId);
}

bool MonsterMissionManager::IsUnlocked(std::string_view monsterId) const {
  return _stats.GetMonsterKillCount(monsterId) > 0;
}

// With a saved quest the definition repeats it; with null it rolls a new objective and weapon. The
// monster id is always taken from the argument, since the record does not hold it.
MissionConfig MonsterMissionManager::CreateMissionConfig(std::string_view worldId,
                                                         std::string_view monsterId,
                                                         const MissionProfile* profile) const {
  float objective = 0;
  std::string weaponId;
  if (profile) {
    // The objective is saved as a float, so it is brought back to a whole number of kills.
    objective = std::nearbyint(profile->Objective);
    weaponId = profile->Param2;
  } else {
    // The upper end is the number of entries in kObjectives and is itself never drawn; the two
    // must change together.
    objective = kObjectives[engine::Random::Range(0, 3)];
    const std::vector<std::string> weapons = _weaponManager.GetUnlockedWeaponIds();
    // With no unlocked weapon the id stays empty, which the kill mission takes as any weapon.
    if (!weapons.empty())
      weaponId =
          weapons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(weapons.size())))];
  }
  return MissionConfig{std::string(worldId) + std::string(monsterId),
                       MissionType::MonsterKill,
                       objective,
                       std::string(monsterId),
                       weaponId,
                       0};
}

std::unique_ptr<MissionProfile> MonsterMissionManager::CreateMissionProfile(
    std::string_view monsterId, const MissionConfig& config, bool forceCreation) const {
  if (!IsUnlocked(monsterId) && !forceCreation) return nullptr;
  // Param1 stays empty, as the slot already knows its monster. The weapon goes into Param2, where
  // CreateMissionConfig reads it back after a load.
  return std::make_unique<MissionProfile>(
      MissionProfile{config.Id, config.MissionType, 0, config.Objective, {}, config.ParamStr2});
}

// Detaches the slot's mission from the hub and from this manager, then destroys it on return. The
// record is left alone, so the caller must call this before freeing or replacing it.
void MonsterMissionManager::DropMission(MonsterMissionData& data) {
  std::unique_ptr<Mission> old = data.UpdateMission(nullptr);
  if (!old) return;
  // A mission that goes must not stay on the battle's hub.
  if (_gameEvents) old->UnRegister(*_gameEvents);
  old->CompletedEvent.Remove(this, &MonsterMissionManager::OnMissionCompleted);
}

void MonsterMissionManager::ReplaceQuest(MonsterMissionData& data,
                                         std::unique_ptr<MissionProfile> record,
                                         const MissionConfig& config) {
  // The old mission works on the old record: it goes first.
  DropMission(data);
  data.Profile().CurrentMission = std::move(record);
  // For a null record the factory returns an empty mission, so the slot's mission is not null here
  // even though there is no quest. Whether a quest runs is told by the record's CurrentMission.
  data.UpdateMission(MissionFactory::Create(data.Profile().CurrentMission.get(), config));
}

void MonsterMissionManager::StartDay() {
  // The day is counted from LastReset and not from now, so a game started 6 hours after the reset
  // waits for the other 18.
  _timer = Timer::Create(_missions.LastReset.Time, static_cast<float>(kDaySeconds));
  if (TimeManager* timeManager = _timeManager.get()) timeManager->Register(_timer);
}

// Starts the day's timer, first catching up on days that ended while no timer ran. Does nothing
// more than set a missing LastReset while a timer exists, so callers that want a new day clear
// _timer first.
void MonsterMissionManager::UpdateTimer() {
  DateTime& lastReset = _missions.LastReset.Time;
  if (lastReset.Ticks() == DateTime::MinValue().Ticks()) lastReset = DateTime::UtcNow();
  if (_timer) return;
  const double elapsedMinutes = DateTime::UtcNow().SecondsSince(lastReset) / 60.0;
  if (elapsedMinutes > QuestDurationMinutes) {
    // Runs once however many days have passed.
    RefreshedExpiredMissions();
    // Whole days, so the reset keeps its time of day.
    const double days = std::floor(elapsedMinutes / QuestDurationMinutes);
    // After 3000 minutes, 3000 / 1440 is 2.08, so the reset moves on by 2 days (172800 s) and the
    // new day is already 120 minutes old.
    lastReset = lastReset.AddSeconds(days * kDaySeconds);
    // Listeners run before StartDay, so DailyTimer() is still null for them.
    _events.OnMonsterMissionRefreshed();
  }
  StartDay();
}

void MonsterMissionManager::RefreshedExpiredMissions() {
  const AdventureLevelConfigs& levels = AdventureLevelConfigs::Instance();
  for (const WorldConfig* world : WorldConfigs::Instance().GetAllConfigs())
    for (const std::string& monsterId : levels.GetMonsterIds(world->Id)) {
      MonsterMissionProfile& profile = GetMonsterProfile(world->Id, monsterId);
      if (IsQuestCompleted(profile.CurrentMission.get())) {
        // The finished quest keeps its reward. The flag remembers that a new day has come, so
        // ClaimMission may fill the slot again right away.
        profile.CanReplaceMission = true;
        continue;
      }
      const MissionConfig config = CreateMissionConfig(world->Id, monsterId, nullptr);
      profile.CanReplaceMission = false;
      MonsterMissionData* slot = GetMonsterData(monsterId);
      // Null for a monster not yet killed, which leaves its slot without a quest.
      std::unique_ptr<MissionProfile> record = CreateMissionProfile(monsterId, config, false);
      // With a slot the record may only change together with its mission, or the mission would go
      // on writing into a freed record.
      if (slot)
        ReplaceQuest(*slot, std::move(record), config);
      else
        profile.CurrentMission = std::move(record);
    }
}

void MonsterMissionManager::OnTimerFinished(Timer& timer) {
  // The event reports every timer of the time manager, so others are told apart by address.
  if (&timer != _timer.get()) return;
  // Cleared first, because UpdateTimer returns early while a timer is set.
  _timer.reset();
  UpdateTimer();
}

void MonsterMissionManager::RegisterGameEvents(GameEvents& gameEvents) {
  // Kept so that a quest replaced or given during the battle can leave or join the same hub.
  _gameEvents = &gameEvents;
  for (const auto& [monsterId, slot] : _slots)
    if (Mission* mission = slot->Mission()) {
      mission->Register(gameEvents);
      mission->CompletedEvent.Add(this, &MonsterMissionManager::OnMissionCompleted);
    }
  gameEvents.MonsterKilledEvent.Add(this, &MonsterMissionManager::OnMonsterKilled);
}

void MonsterMissionManager::UnRegisterGameEvents(GameEvents& gameEvents) {
  for (const auto& [monsterId, slot] : _slots)
    if (Mission* mission = slot->Mission()) {
      mission->UnRegister(gameEvents);
      mission->CompletedEvent.Remove(this, &MonsterMissionManager::OnMissionCompleted);
    }
  gameEvents.MonsterKilledEvent.Remove(this, &MonsterMissionManager::OnMonsterKilled);
  // Only the current hub is forgotten; unregistering an older one leaves a newer registration in
  // place.
  if (_gameEvents == &gameEvents) _gameEvents = nullptr;
}

// Gives a monster its first quest in the middle of a battle. It relies on the kill count still
// being 0 here, so the statistics must not count the kill before this handler runs.
void MonsterMissionManager::OnMonsterKilled(const std::string& monsterId,
                                            const std::string& /*weaponId*/) {
  if (IsUnlocked(monsterId) || !_gameEvents) return;
  MonsterMissionData* slot = GetMonsterData(monsterId);
  if (!slot) return;
  MonsterMissionProfile& profile = slot->Profile();
  // The kill count can still be 0 at the second kill of the same battle; the quest given at the
  // first one stops another from replacing it. A past claim also rules out a first quest.
  if (profile.CurrentMission || profile.MissionsCompletedCount > 0) return;
  const MissionConfig config = CreateMissionConfig(slot->WorldId(), monsterId, nullptr);
  profile.CanReplaceMission = false;
  // Creation is forced because the monster still counts as locked; without it the record would be
  // null.
  ReplaceQuest(*slot, CreateMissionProfile(monsterId, config, true), config);
  // It listens at once; the kill being reported is not counted (a handler added during a
  // raise hears the next one).
  Mission& mission = *slot->Mission();
  mission.Register(*_gameEvents);
  mission.CompletedEvent.Add(this, &MonsterMissionManager::OnMissionCompleted);
}

void MonsterMissionManager::OnMissionCompleted(Mission& mission) {
  // Only kill missions carry a monster id to report; other kinds pass silently.
  if (const auto* kill = dynamic_cast<const MissionKillMonsters*>(&mission))
    _events.OnMonsterMissionCompleted(kill->MonsterId());
}

bool MonsterMissionManager::CanClaimQuests(std::string_view worldId) const {
  for (const MonsterMissionWorldProfile& world : _missions.Worlds) {
    if (world.WorldId != worldId) continue;
    for (const MonsterMissionProfile& monster : world.Monsters) {
      const MonsterMissionData* slot = GetMonsterData(monster.MonsterId);
      // Asks the mission and not the record, as ClaimMission does, so a quest reported here is one
      // that can be claimed.
      if (slot && slot->Mission() && slot->Mission()->Completed()) return true;
    }
  }
  return false;
}

void MonsterMissionManager::ClaimMission(MonsterMissionData& data) {
  const Mission* mission = data.Mission();
  if (!mission || !mission->Completed()) return;
  MonsterMissionProfile& profile = data.Profile();
  const std::string monsterId = profile.MonsterId;
  // The mission points into CurrentMission, so it goes before the record is freed on the next
  // line.
  DropMission(data);
  profile.CurrentMission.reset();
  ++profile.MissionsCompletedCount;
  // Claimed on the day it was given, a quest leaves the slot empty until the next refresh; if a
  // refresh passed over it while it was complete, the new quest comes now.
  if (profile.CanReplaceMission) {
    const MissionConfig config = CreateMissionConfig(data.WorldId(), monsterId, nullptr);
    profile.CanReplaceMission = false;
    ReplaceQuest(data, CreateMissionProfile(monsterId, config, false), config);
  }

  std::vector<std::unique_ptr<Reward>> rewards;
  rewards.push_back(std::make_unique<RewardLoot>(
      LootProfile::Create(LootConfigs::LOOT_COIN, GetRewardCoinsAmount(monsterId)), 1.0f, true));
  // Without a running app, or if the factory makes no card, the claim pays the coins alone.
  RewardFactory* factory = App::IsCreated() ? App::Instance().RewardFactory() : nullptr;
  RewardContext context;
  context.worldId = data.WorldId();
  if (factory)
    if (std::unique_ptr<Reward> card = factory->Create(QuestRewardCard1, &context))
      rewards.push_back(std::move(card));
  // Raised last, when the slot already shows its new state. The rewards belong to this call, so a
  // listener must redeem them or move them out before it returns.
  _events.OnMonsterRewardClaimed(data, rewards);
}

int MonsterMissionManager::GetRewardCoinsAmount(std::string_view monsterId) const {
  const MonsterConfig* monster = MonsterConfigs::Instance().GetConfig(monsterId);
  if (!monster) return 0;
  const RewardConfigs& rewards = RewardConfigs::Instance();
  // The first coin row among the hit rewards decides and later ones are not looked at: an
  // AmountMax of 3 pays 30. Without a coin row the claim still goes through, with 0 coins.
  for (const std::string& id : monster->RewardIdHit) {
    if (id.empty()) continue;
    const RewardConfig* row = rewards.GetConfig(id);
    if (row && row->RewardTypeId == LootConfigs::LOOT_COIN) return 10 * row->AmountMax;
  }
  return 0;
}

std::string MonsterMissionManager::GetRemainingTimeBeforeNextQuests() const {
  // A timer that has run out but is not yet replaced also reads as no day.
  if (!_timer || _timer->IsFinished()) return "-";
  return Utils::Time::SecondToLongString(std::nearbyint(_timer->GetRemainingTimeSec()));
}

void MonsterMissionManager::IncreaseMissionObjective() {
  // One call adds 1, 2 or 4 to objectives of 5, 10 or 15, so a quest of 15 goes 4, 8, 12, 15 and
  // is complete after four calls.
  for (const auto& [monsterId, slot] : _slots)
    if (Mission* mission = slot->Mission()) mission->ForceIncreasePogress();
}

void MonsterMissionManager::ForceExpiration() {
  // The running timer is taken off the time manager first, or it would go on beside the one
  // StartDay makes.
  if (_timer)
    if (TimeManager* timeManager = _timeManager.get()) timeManager->Unregister(*_timer);
  _timer.reset();
  RefreshedExpiredMissions();
  // Unlike the regular refresh, this moves the reset to the current time of day, and later days
  // follow from it.
  _missions.LastReset.Time = DateTime::UtcNow();
  StartDay();
  _events.OnMonsterMissionRefreshed();
}
