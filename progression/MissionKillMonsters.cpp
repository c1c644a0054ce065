/*
 * Filters the battle's kill notifications by monster and weapon and turns each match into one step
 * of progress, and builds the quest's texts from the config tables. The two ids come from the
 * definition, while progress and objective live in the saved record behind the base class.
 */
#include "progression/MissionKillMonsters.h"

#include "foundation/tables/MissionConfig.h"
#include "foundation/tables/MonsterConfigs.h"
#include "foundation/tables/WeaponConfigs.h"
#include "progression/GameEvents.h"

MissionKillMonsters::MissionKillMonsters(MissionProfile& profile, const MissionConfig& config)
    : Mission(profile), _monsterId(config.ParamStr1), _weaponId(config.ParamStr2) {}

std::string MissionKillMonsters::MonsterName() const {
  // Any monster (or one the table lacks) reads as monsters in general.
  const MonsterConfig* row = MonsterConfigs::Instance().GetConfig(_monsterId);
  return row ? row->Name : "monsters";
}

std::string MissionKillMonsters::WeaponTitle() const {
  const WeaponConfig* row = WeaponConfigs::Instance().GetConfig(_weaponId);
  // A weapon the table lacks is shown by its raw id.
  return row ? row->Title : _weaponId;
}

std::string MissionKillMonsters::GetDescription() const {
  const std::string count = FormatNumber(Objective());
  if (_weaponId.empty()) return "Beat " + count + " monsters";
  return "Beat " + count + " " + MonsterName() + " with the " + WeaponTitle();
}

std::string MissionKillMonsters::GetDescriptionCompact() const {
  const std::string count = FormatNumber(Objective());
  if (_weaponId.empty()) return "Beat " + count + " monsters";
  return "Beat <color=#FF4364>" + count + "</color> with the " + WeaponTitle();
}

void MissionKillMonsters::Register(GameEvents& gameEvents) {
  // The hub is handed this object itself, so UnRegister on the same hub has to run before the
  // mission is destroyed.
  gameEvents.MonsterKilledEvent.Add(this, &MissionKillMonsters::OnMonsterKilled);
}

void MissionKillMonsters::UnRegister(GameEvents& gameEvents) {
  gameEvents.MonsterKilledEvent.Remove(this, &MissionKillMonsters::OnMonsterKilled);
}

std::string MissionKillMonsters::ToString() const {
  return "[MissionKillMonsters] " + GetDescription() + ". Progress: " + GetProgressionText();
}

void MissionKillMonsters::OnMonsterKilled(const std::string& monsterId,
                                          const std::string& killedWithWeaponId) {
  // Matched by prefix, so it covers every id that begins with the chest id, and tested first so
  // that a mission for any monster skips chests as well.
  if (monsterId.starts_with(MonsterConfigs::MONSTER_CHEST)) return;
  if (!_weaponId.empty() && _weaponId != killedWithWeaponId) return;
  if (!_monsterId.empty() && _monsterId != monsterId) return;
  // The kill that reaches the objective raises CompletedEvent from inside the hub's own kill
  // notification.
  AddProgress(1);
}
