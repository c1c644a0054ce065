#include "foundation/GameConfigs.h"

#include <string>

GameConfigs::GameConfigs()
    : Heroes(&HeroConfigs::Instance()),
      Weapons(&WeaponConfigs::Instance()),
      Monsters(&MonsterConfigs::Instance()),
      Loots(&LootConfigs::Instance()),
      Rewards(&RewardConfigs::Instance()),
      App(&AppConfigs::Instance()),
      Missions(&MissionConfigs::Instance()) {}

void GameConfigs::Override(const ConfigsData* data) {
  if (!data) return;
  Version = data->Version;
  auto apply = [](auto& table, const std::optional<std::string>& text) {
    if (table) table->LoadFromText(text ? std::string_view(*text) : std::string_view());
  };
  apply(Heroes, data->HeroConfigs);
  apply(Weapons, data->WeaponConfigs);
  apply(Monsters, data->MonsterConfigs);
  apply(Loots, data->LootConfigs);
  apply(Rewards, data->RewardConfigs);
  apply(App, data->AppConfigs);
  apply(Missions, data->MissionConfigs);
}
