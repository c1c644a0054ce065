#pragma once

#include <string>

#include "progression/Mission.h"

struct MissionConfig;

// Counts kills, optionally of one monster kind and with one weapon (an empty id is any). The
// end-of-level chests are monster kinds too, but never count.
class MissionKillMonsters final : public Mission {
 public:
  MissionKillMonsters(MissionProfile& profile, const MissionConfig& config);

  const std::string& MonsterId() const { return _monsterId; }
  void SetMonsterId(std::string monsterId) { _monsterId = std::move(monsterId); }
  const std::string& WeaponId() const { return _weaponId; }

  // "Beat 75 monsters", or with a weapon "Beat 15 MAGIC MUSHROOM with the SWORD".
  std::string GetDescription() const override;
  // With a weapon: "Beat <color=#FF4364>15</color> with the SWORD".
  std::string GetDescriptionCompact() const override;
  // Listens to the hub's monster-killed notification; pair with UnRegister.
  void Register(GameEvents& gameEvents) override;
  void UnRegister(GameEvents& gameEvents) override;
  std::string ToString() const override;

  void OnMonsterKilled(const std::string& monsterId, const std::string& killedWithWeaponId);

 private:
  std::string MonsterName() const;
  std::string WeaponTitle() const;

  std::string _monsterId;
  std::string _weaponId;
};
