#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "foundation/ConfigsData.h"
#include "foundation/tables/AppConfigs.h"
#include "foundation/tables/HeroConfigs.h"
#include "foundation/tables/LootConfigs.h"
#include "foundation/tables/MissionConfigs.h"
#include "foundation/tables/MonsterConfigs.h"
#include "foundation/tables/RewardConfigs.h"
#include "foundation/tables/WeaponConfigs.h"

// The seven overridable configuration tables, held by App. Building it creates the tables
// (with their built-in rows) under the scene object "Configs", which must exist first.
class GameConfigs final {
 public:
  GameConfigs();

  engine::Ref<HeroConfigs> Heroes;
  engine::Ref<WeaponConfigs> Weapons;
  engine::Ref<MonsterConfigs> Monsters;
  engine::Ref<LootConfigs> Loots;
  engine::Ref<RewardConfigs> Rewards;
  engine::Ref<AppConfigs> App;
  engine::Ref<MissionConfigs> Missions;
  int Version = 0;  // version of the data last applied

  // Takes data's version and passes each held table its text, in the order of ConfigsData's
  // sheets; nothing for none. A table whose text is absent or empty keeps its rows (the reader
  // warns).
  void Override(const ConfigsData* data);

 private:
  struct Held {
    engine::Ref<engine::Component> object;
    ConfigsBase* table;
  };
  // Creates T's singleton and keeps it for Override.
  template <class T>
  engine::Ref<T> Hold();

  std::vector<Held> _held;
};
