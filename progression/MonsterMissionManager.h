#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "progression/MonsterMisionEvents.h"
#include "progression/TimeManager.h"

class GameEvents;
class Mission;
class MonsterMissionData;
class PlayerStatsManager;
class PlayerWeaponManager;
class Timer;
struct MissionConfig;
struct MissionProfile;
struct MonsterMissionProfile;
struct MonsterMissionProfiles;
struct MonsterMissionWorldProfile;

// The kill quests, one slot per monster kind of every world. A slot gets its first quest at the
// battle's first kill of its monster (that kill does not count); a quest is 5, 10 or 15 kills of
// the monster with one of the player's unlocked weapons. Once a day (from LastReset, at the same
// time of day) unfinished quests are replaced by new ones; a completed quest stays until it is
// claimed, and claiming it then gives the slot a new one at once. A claim pays ten times the
// monster's largest coin drop per hit and one weapon card of the quest's world.
//
// A mission that replaces another (a claim, the daily refresh) listens to battles from the next
// registration on; the one it replaces stops listening at once.
class MonsterMissionManager final {
 public:
  static constexpr int QuestDurationMinutes = 1440;
  static constexpr const char* QuestRewardCard1 = "QuestCard1";
  static constexpr int MissionCompletedLevelUpCount = 7;
  static constexpr int MonsterLevelMax = 10;

  // Makes the records and slots of every monster of every world, starts the day's timer (which
  // may refresh at once) and adds the quest card's reward row.
  MonsterMissionManager(MonsterMissionProfiles& missions, TimeManager& timeManager,
                        PlayerWeaponManager& weapons, PlayerStatsManager& stats);
  ~MonsterMissionManager();
  MonsterMissionManager(const MonsterMissionManager&) = delete;
  MonsterMissionManager& operator=(const MonsterMissionManager&) = delete;

  MonsterMisionEvents& Events() { return _events; }

  // The world's slots in the level table's monster order.
  std::vector<MonsterMissionData*> GetWorldMonsterData(std::string_view worldId) const;
  MonsterMissionData* GetMonsterData(std::string_view monsterId) const;
  // The saved records, created and appended when missing.
  MonsterMissionWorldProfile& GetWorldProfile(std::string_view worldId);
  MonsterMissionProfile& GetMonsterProfile(MonsterMissionWorldProfile& worldProfile,
                                           std::string_view monsterId);
  MonsterMissionProfile& GetMonsterProfile(std::string_view worldId, std::string_view monsterId);
  // The player has killed this monster in an earlier battle.
  bool IsUnlocked(std::string_view monsterId) const;

  void RegisterGameEvents(GameEvents& gameEvents);
  void UnRegisterGameEvents(GameEvents& gameEvents);

  bool CanClaimQuests(std::string_view worldId) const;
  // Claims a completed quest: raises MonsterRewardClaimedEvent with the coins and the card;
  // redeems nothing itself.
  void ClaimMission(MonsterMissionData& data);
  int GetRewardCoinsAmount(std::string_view monsterId) const;
  // "-" when no day runs, else its time left as a long duration text.
  std::string GetRemainingTimeBeforeNextQuests() const;

  // Debug menu.
  void IncreaseMissionObjective();
  void ForceExpiration();

  // The day's timer, or null.
  const Timer* DailyTimer() const { return _timer.get(); }

 private:
  // A quest definition: random, or rebuilt from a saved quest.
  MissionConfig CreateMissionConfig(std::string_view worldId, std::string_view monsterId,
                                    const MissionProfile* profile) const;
  std::unique_ptr<MissionProfile> CreateMissionProfile(std::string_view monsterId,
                                                       const MissionConfig& config,
                                                       bool forceCreation) const;
  // Puts a new quest record (or none) in the slot's record and its mission in the slot; the
  // mission it replaces stops listening first.
  void ReplaceQuest(MonsterMissionData& data, std::unique_ptr<MissionProfile> record,
                    const MissionConfig& config);
  void DropMission(MonsterMissionData& data);
  void UpdateTimer();
  void StartDay();
  void RefreshedExpiredMissions();
  void OnTimerFinished(Timer& timer);
  void OnMonsterKilled(const std::string& monsterId, const std::string& weaponId);
  void OnMissionCompleted(Mission& mission);

  MonsterMisionEvents _events;
  MonsterMissionProfiles& _missions;
  std::map<std::string, std::unique_ptr<MonsterMissionData>, std::less<>> _slots;
  engine::Ref<TimeManager> _timeManager;
  std::shared_ptr<Timer> _timer;
  PlayerWeaponManager& _weaponManager;
  PlayerStatsManager& _stats;
  GameEvents* _gameEvents = nullptr;
};
