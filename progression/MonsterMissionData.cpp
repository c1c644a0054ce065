/*
 * Answers what a quest slot shows, reading the running mission for progress and texts and the
 * saved record for the monster and the claim count.
 */
#include "progression/MonsterMissionData.h"

#include "progression/Mission.h"
#include "progression/MonsterMissionManager.h"
#include "progression/MonsterMissionProfiles.h"

MonsterMissionData::MonsterMissionData(MonsterMissionProfile& profile,
                                       std::unique_ptr<::Mission> mission, std::string worldId)
    : _profile(profile), _mission(std::move(mission)), _worldId(std::move(worldId)) {}

// Defined here because destroying the unique_ptr needs the full Mission type, which the header
// only declares.
MonsterMissionData::~MonsterMissionData() = default;

const std::string& MonsterMissionData::MonsterId() const { return _profile.MonsterId; }

float MonsterMissionData::MissionObjective01() const {
  return _mission ? _mission->Progress01() : 0;
}

std::string MonsterMissionData::MissionProgress() const {
  return _mission ? _mission->GetProgressionText() : std::string();
}

std::string MonsterMissionData::MissionDescription() const {
  return _mission ? _mission->GetDescriptionCompact() : std::string();
}

int MonsterMissionData::CurrentChestLevelProgress() const {
  // With 7 claims per level, 6 claims give 6, 7 give 0 and 9 give 2.
  return _profile.MissionsCompletedCount % MonsterMissionManager::MissionCompletedLevelUpCount;
}

std::unique_ptr<::Mission> MonsterMissionData::UpdateMission(std::unique_ptr<::Mission> mission) {
  // After the swap the parameter holds the old mission; a caller that ignores the result destroys
  // it at once.
  std::swap(_mission, mission);
  return mission;
}
