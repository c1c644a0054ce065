#pragma once

#include <string>
#include <string_view>

#include "progression/AnnouncementProfile.h"
#include "progression/ChestProfiles.h"
#include "progression/HeroProfiles.h"
#include "progression/KeyProfile.h"
#include "progression/LootLimitProfiles.h"
#include "progression/LootProfiles.h"
#include "progression/MonsterMissionProfiles.h"
#include "progression/MuseumProfiles.h"
#include "progression/RemoteRewardProfile.h"
#include "progression/SettingsProfile.h"
#include "progression/StatsProfile.h"
#include "progression/WeaponProfiles.h"
#include "progression/WorldProfiles.h"

// All progress of the game, saved as one JSON text under its stored-settings key. The managers
// keep references into these records and change them in place; the profile only becomes text
// at the save points. The member names and writing rules are in ProfileJson.cpp.
class PlayerProfile final {
 public:
  // The records in the order they are written.
  HeroProfiles Heroes;
  KeyProfile Keys;
  WeaponProfiles Weapons;
  WorldProfiles Worlds;
  ChestProfiles Chests;
  LootLimitProfiles LootLimits;
  LootProfiles Loots;
  SettingsProfile Settings;
  MuseumProfiles Museum;
  MonsterMissionProfiles MonsterMissions;
  AnnouncementProfile Announcement;
  StatsProfile Stats;
  RemoteRewardProfile RemoteRewards;

  // Reads the text stored under key, when there is one, then draws the UID.
  explicit PlayerProfile(std::string key);
  PlayerProfile(const PlayerProfile&) = delete;
  PlayerProfile& operator=(const PlayerProfile&) = delete;

  // Where the stored text is read: merges it into the records. False when the text is not a
  // JSON object (nothing is read) or a member had the wrong JSON type (that member was left as
  // if missing, the rest is read); either way the text did not read as a whole.
  bool Load(std::string_view text);

  // The whole profile as compact JSON, "UID" last.
  std::string ToJson() const;
  // Writes ToJson() under the key without flushing the store.
  void Save() const;
  void Init() {}

  // An 8-character id drawn anew at every start; a stored "UID" is never read back.
  const std::string& UID() const { return _uid; }
  const std::string& Key() const { return _key; }

 private:
  std::string _key;
  std::string _uid;
};
