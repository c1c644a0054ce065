#include "progression/PlayerProfile.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/utils/Utils.h"
#include "progression/ProfileJson.h"

namespace {

// The first free key of "<key>.bad", "<key>.bad-2", ...
std::string FreeBadKey(const engine::StoredSettings& settings, std::string_view key) {
  std::string bad = std::string(key) + ".bad";
  for (int n = 2; settings.HasKey(bad); ++n) bad = std::string(key) + ".bad-" + std::to_string(n);
  return bad;
}

// Stored settings tell a value's kind only by which getter honours a default.
bool HoldsText(const engine::StoredSettings& settings, std::string_view key) {
  return settings.GetString(key, "a") != "a" || settings.GetString(key, "b") != "b";
}
bool HoldsInt(const engine::StoredSettings& settings, std::string_view key) {
  return settings.GetInt(key, 0) != 0 || settings.GetInt(key, 1) != 1;
}

// The next save overwrites the stored profile: keep the damaged value first, durably, so it can
// be looked at or mended by hand.
void KeepAside(engine::StoredSettings& settings, const std::string& key, std::string_view problem,
               std::string_view then) {
  const std::string kept = FreeBadKey(settings, key);
  if (HoldsText(settings, key))
    settings.SetString(kept, settings.GetString(key));
  else if (HoldsInt(settings, key))
    settings.SetInt(kept, settings.GetInt(key));
  else
    settings.SetFloat(kept, settings.GetFloat(key));
  settings.Save();
  engine::Log::Warning("Failed to read '" + key + "': " + std::string(problem) + "; kept it as '" +
                       kept + "' and " + std::string(then));
}

}  // namespace

PlayerProfile::PlayerProfile(std::string key) : _key(std::move(key)) {
  engine::StoredSettings& settings = engine::Settings();
  if (settings.HasKey(_key)) {
    if (!HoldsText(settings, _key)) {
      KeepAside(settings, _key, "not a text", "starting a new profile");
    } else if (const std::string text = settings.GetString(_key); !text.empty() && !Load(text)) {
      // Load reads nothing of a text that is not an object, and what it can of one that is.
      const auto json = nlohmann::json::parse(text, nullptr, false);
      if (json.is_discarded())
        KeepAside(settings, _key, "not valid JSON", "starting a new profile");
      else if (!json.is_object())
        KeepAside(settings, _key, "not a JSON object", "starting a new profile");
      else
        KeepAside(settings, _key, "some members could not be read", "keeping the rest");
    }
  }
  // Never stored: every start draws its own.
  if (_uid.empty()) _uid = Utils::Math::GenerateGUID(8);
}

bool PlayerProfile::Load(std::string_view text) { return ProfileJson::Read(text, _key, *this); }

std::string PlayerProfile::ToJson() const { return ProfileJson::Write(*this); }

void PlayerProfile::Save() const { engine::Settings().SetString(_key, ToJson()); }
