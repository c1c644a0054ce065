#pragma once

#include <memory>

class Mission;
struct MissionConfig;
struct MissionProfile;

// Makes the mission object for a saved record and its definition.
class MissionFactory final {
 public:
  // Never null. Without a record or a valid definition: an empty mission over a record of its
  // own (the given record is left as it is). Otherwise the definition's objective replaces the
  // saved one, and the record's saved kind (not the definition's) picks the mission.
  static std::unique_ptr<Mission> Create(MissionProfile* profile, const MissionConfig& config);
};
