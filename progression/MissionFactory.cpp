/*
 * Turns a saved record and its definition into a mission object, falling back to an empty mission
 * wherever the two cannot be used.
 */
#include "progression/MissionFactory.h"

#include "foundation/tables/MissionConfig.h"
#include "progression/MissionKillMonsters.h"
#include "progression/NoMission.h"

std::unique_ptr<Mission> MissionFactory::Create(MissionProfile* profile,
                                                const MissionConfig& config) {
  if (!profile || !config.IsValid()) return std::make_unique<NoMission>();
  profile->Objective = config.Objective;
  switch (profile->MissionType) {
    case MissionType::MonsterKill:
      return std::make_unique<MissionKillMonsters>(*profile, config);
    case MissionType::None:
      return std::make_unique<NoMission>(*profile);
  }
  // A saved kind that matches neither case ends here, with an empty mission that does not touch
  // the record.
  return std::make_unique<NoMission>();
}
