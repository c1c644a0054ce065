#pragma once

#include <memory>
#include <string>

class Mission;
struct MonsterMissionProfile;

// One monster's quest slot: its saved record, its world and the running quest's mission (or
// none). The mission works on the record's current quest, so the two change together.
class MonsterMissionData final {
 public:
  MonsterMissionData(MonsterMissionProfile& profile, std::unique_ptr<::Mission> mission,
                     std::string worldId);
  ~MonsterMissionData();
  MonsterMissionData(const MonsterMissionData&) = delete;
  MonsterMissionData& operator=(const MonsterMissionData&) = delete;

  MonsterMissionProfile& Profile() const { return _profile; }
  const std::string& WorldId() const { return _worldId; }
  ::Mission* Mission() const { return _mission.get(); }

  const std::string& MonsterId() const;
  // The quest's progress over its objective; 0 without a quest.
  float MissionObjective01() const;
  // "3/10"; empty without a quest.
  std::string MissionProgress() const;
  // The compact description; empty without a quest.
  std::string MissionDescription() const;
  // Quests claimed, modulo the claims per chest level.
  int CurrentChestLevelProgress() const;
  // Replaces the mission; returns the one it held.
  std::unique_ptr<::Mission> UpdateMission(std::unique_ptr<::Mission> mission);

 private:
  MonsterMissionProfile& _profile;
  std::unique_ptr<::Mission> _mission;
  std::string _worldId;
};
