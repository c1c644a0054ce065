/*
 * Converts the downloaded table texts and their version to and from the JSON record used for the
 * cache and the built-in resource. One list ties each JSON member to its field and kind, and
 * storing, writing and reading all walk it, so a new sheet needs a field and an entry there.
 * Arriving texts go into a map by kind first and are copied from there into the fields. The
 * version number is not taken from the map; the caller sets it.
 */
#include "foundation/ConfigsData.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// clang-format off
const ConfigsData::Sheet kSheets[] = {
    {"HeroConfigs", &ConfigsData::HeroConfigs, ConfigType::Hero},
    {"WeaponConfigs", &ConfigsData::WeaponConfigs, ConfigType::Weapon},
    {"MonsterConfigs", &ConfigsData::MonsterConfigs, ConfigType::Monster},
    {"LootConfigs", &ConfigsData::LootConfigs, ConfigType::Loot},
    {"RewardConfigs", &ConfigsData::RewardConfigs, ConfigType::Reward},
    {"AppConfigs", &ConfigsData::AppConfigs, ConfigType::App},
    {"MissionConfigs", &ConfigsData::MissionConfigs, ConfigType::Mission},
};
// clang-format on

}  // namespace

std::span<const ConfigsData::Sheet> ConfigsData::Sheets() { return kSheets; }

void ConfigsData::SetData(ConfigType config, std::string value) {
  _data[config] = std::move(value);
  UpdateData();
}

void ConfigsData::UpdateData() {
  // Walks the whole map after each arrival, so a kind without a field is warned about again on
  // each later call.
  for (const auto& [kind, text] : _data) {
    if (kind == ConfigType::Version) continue;
    bool handled = false;
    for (const Sheet& f : kSheets) {
      if (f.kind != kind) continue;
      this->*f.text = text;
      handled = true;
    }
    if (!handled)
      engine::Log::Warning("ConfigsData not handling configs for type: " + ToString(kind));
  }
}

std::string ConfigsData::ToJson() const {
  nlohmann::ordered_json j;
  j["Version"] = Version;
  for (const Sheet& f : kSheets) {
    const auto& value = this->*f.text;
    // null marks a table without a text, which reading keeps distinct from an empty text.
    j[f.name] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  }
  // A downloaded sheet may hold bytes that are not UTF-8, which JSON cannot carry.
  try {
    // With its default error handler, dump throws on invalid UTF-8.
    return j.dump();
  } catch (const nlohmann::json::exception&) {
    return {};
  }
}

std::optional<ConfigsData> ConfigsData::FromJson(std::string_view text) {
  // A syntax error gives a discarded value instead of an exception, and is_object is false for it.
  const auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  const auto version = j.find("Version");
  if (version == j.end() || !version->is_number_integer()) return std::nullopt;
  // Checked before the signed read below, where 18446744073709551615 would turn into -1 and pass
  // the range test.
  if (version->is_number_unsigned() && version->get<uint64_t>() > INT32_MAX) return std::nullopt;
  const auto number = version->get<int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
  ConfigsData data;
  data.Version = static_cast<int>(number);
  for (const Sheet& f : kSheets) {
    const auto it = j.find(f.name);
    if (it == j.end() || it->is_null()) continue;
    // One member of the wrong type rejects the whole record, so no partly filled one is returned.
    if (!it->is_string()) return std::nullopt;
    data.*f.text = it->get<std::string>();
  }
  return data;
}
