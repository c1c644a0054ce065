#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/ConfigType.h"

// The texts of the overridable tables and the version they belong to, as downloaded, cached in
// "/Cache/master.bytes" and built in as the resource "Configs/master". Both files hold the same
// JSON: {"Version": n, "HeroConfigs": text or null, ...}.
class ConfigsData final {
 public:
  int Version = 0;
  std::optional<std::string> HeroConfigs;
  std::optional<std::string> WeaponConfigs;
  std::optional<std::string> MonsterConfigs;
  std::optional<std::string> LootConfigs;
  std::optional<std::string> RewardConfigs;
  std::optional<std::string> AppConfigs;
  std::optional<std::string> MissionConfigs;

  // One downloadable sheet: its member in the files, the field that carries it and its kind.
  // The list is in the order the tables take their texts (GameConfigs::Override).
  struct Sheet {
    const char* name;
    std::optional<std::string> ConfigsData::*text;
    ConfigType kind;
  };
  static std::span<const Sheet> Sheets();

  // Texts as they arrive, by kind. Not stored in the files: a decoded record has only its fields.
  const std::map<ConfigType, std::string>& Data() const { return _data; }
  // Stores value under config (replacing an earlier text) and refreshes the fields.
  void SetData(ConfigType config, std::string value);
  // Copies each text of the map into its field; Version entries are skipped, other kinds warned
  // about.
  void UpdateData();

  // Empty when a text is not valid UTF-8.
  std::string ToJson() const;
  // None when text does not hold a ConfigsData.
  static std::optional<ConfigsData> FromJson(std::string_view text);

 private:
  std::map<ConfigType, std::string> _data;
};
