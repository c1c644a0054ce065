/*
 * Reads figure skins from JSON resources and keeps the results in a cache held by the run state.
 * Load looks in the cache first and calls Read on a miss; Read fills a CharacterSkin through two
 * tables that pair a JSON name with a member pointer. An absent member keeps its default, while a
 * sprite or height of the wrong type rejects the whole file.
 */
#include "battle/CharacterSkin.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/resources/Resources.h"

namespace {

using SkinCache = std::map<std::string, std::optional<CharacterSkin>, std::less<>>;

// The members a skin file holds, by name.
// clang-format off
constexpr std::pair<const char*, std::string CharacterSkin::*> kSprites[] = {
    {"Attack1", &CharacterSkin::Attack1},
    {"Attack2", &CharacterSkin::Attack2},
    {"Death0", &CharacterSkin::Death0},
    {"Death1", &CharacterSkin::Death1},
    {"Death2", &CharacterSkin::Death2},
    {"Death3", &CharacterSkin::Death3},
    {"Damage1", &CharacterSkin::Damage1},
    {"Damage2", &CharacterSkin::Damage2},
    {"Idle", &CharacterSkin::Idle},
    {"Jump", &CharacterSkin::Jump},
    {"Dodge", &CharacterSkin::Dodge},
    {"Run1", &CharacterSkin::Run1},
    {"Run2", &CharacterSkin::Run2},
    {"Win", &CharacterSkin::Win},
    {"Suprised", &CharacterSkin::Suprised},
    {"WeaponFound", &CharacterSkin::WeaponFound},
    {"Opened", &CharacterSkin::Opened},
    {"Sleep", &CharacterSkin::Sleep},
};
// A row here is all that Read needs to pick up another float member.
constexpr std::pair<const char*, float CharacterSkin::*> kHeights[] = {
    {"StatusBarPosY", &CharacterSkin::StatusBarPosY},
    {"ExclamationPosY", &CharacterSkin::ExclamationPosY},
    {"TargetArrowPosY", &CharacterSkin::TargetArrowPosY},
};
// clang-format on

engine::Vec2 ReadVec2(const nlohmann::json& value, engine::Vec2 fallback) {
  // Takes only an array of exactly two numbers: [0.5, 1] passes, while [0.5] or [0.5, "1"] gives
  // the fallback without a warning.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return fallback;
  return {value[0].get<float>(), value[1].get<float>()};
}

std::optional<CharacterSkin> Read(std::string_view path) {
  std::optional<std::string> text = engine::Resources::LoadText(path);
  // A missing resource gives no warning here, unlike a file that is present but malformed.
  if (!text) return std::nullopt;
  const auto fail = [&](const std::string& reason) {
    engine::Log::Warning("Failed to read skin '" + engine::Printable(path) + "': " + reason);
    return std::nullopt;
  };
  // The false turns parse exceptions off; bad text comes back as a discarded value, which the next
  // line catches.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
  CharacterSkin skin;
  for (const auto& [name, member] : kSprites) {
    const auto it = json.find(name);
    if (it == json.end()) continue;
    if (!it->is_string()) return fail(std::string(name) + " is not a text");
    skin.*member = it->get<std::string>();
  }
  for (const auto& [name, member] : kHeights) {
    const auto it = json.find(name);
    if (it == json.end()) continue;
    if (!it->is_number()) return fail(std::string(name) + " is not a number");
    skin.*member = it->get<float>();
  }
  if (const auto it = json.find("CapsuleCollider"); it != json.end() && it->is_object()) {
    // An absent offset or size becomes a JSON null, which ReadVec2 turns into the fallback. The
    // size fallback equals the default in Capsule.
    skin.CapsuleCollider.offset = ReadVec2(it->value("offset", nlohmann::json()), {});
    skin.CapsuleCollider.size = ReadVec2(it->value("size", nlohmann::json()), {0.5f, 1.0f});
  }
  // A malformed pivot falls back to the default vector and does not reject the skin.
  if (const auto it = json.find("SpawnPivot"); it != json.end())
    skin.SpawnPivot = ReadVec2(*it, {});
  return skin;
}

}  // namespace

const CharacterSkin* CharacterSkin::Load(std::string_view path) {
  SkinCache& cache = engine::RunState<SkinCache>();
  auto it = cache.find(path);
  // A failed read is stored too, as an empty optional, so the file is not read again and its
  // warning is not repeated at each Load.
  if (it == cache.end()) it = cache.emplace(std::string(path), Read(path)).first;
  // The pointer leads into the map's own node, which stays in place when other skins are added, so
  // it holds for as long as the cache does.
  return it->second ? &*it->second : nullptr;
}
