/*
 * Creates the tables through their singletons and keeps each twice: as a typed reference for
 * readers and as a base entry in _held, where an override finds it by kind.
 */
#include "foundation/GameConfigs.h"

#include <string>
#include <string_view>

template <class T>
engine::Ref<T> GameConfigs::Hold() {
  T& table = T::Instance();
  // The reference tells whether the component still lives; the raw pointer cannot, so Override
  // tests object before using table.
  _held.push_back({engine::Ref<engine::Component>(&table), &table});
  return &table;
}

// In the order the tables are created.
GameConfigs::GameConfigs() {
  Heroes = Hold<HeroConfigs>();
  Weapons = Hold<WeaponConfigs>();
  Monsters = Hold<MonsterConfigs>();
  Loots = Hold<LootConfigs>();
  Rewards = Hold<RewardConfigs>();
  App = Hold<AppConfigs>();
  Missions = Hold<MissionConfigs>();
}

void GameConfigs::Override(const ConfigsData* data) {
  if (!data) return;
  Version = data->Version;
  for (const ConfigsData::Sheet& sheet : ConfigsData::Sheets()) {
    const std::optional<std::string>& text = data->*sheet.text;
    for (const Held& held : _held)
      if (held.object && held.table->ConfigType() == sheet.kind)
        held.table->LoadFromText(text ? std::string_view(*text) : std::string_view());
  }
}
