#include "progression/Player.h"

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/utils/Utils.h"
#include "shell/account/UserLoginObj.h"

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

}  // namespace

void Player::Awake() {
  engine::StoredSettings& settings = engine::Settings();
  if (settings.HasKey(kProfileKey)) {
    std::string problem;
    if (!HoldsText(settings, kProfileKey)) {
      problem = "not a text";
    } else if (const std::string text = settings.GetString(kProfileKey); !text.empty()) {
      auto json = nlohmann::ordered_json::parse(text, nullptr, false);
      if (json.is_object())
        _profile = std::move(json);
      else
        problem = json.is_discarded() ? "not valid JSON" : "not a JSON object";
    }
    if (!problem.empty()) {
      // The next save overwrites the profile: keep the damaged one first, durably, so it can be
      // looked at or mended by hand.
      const std::string kept = FreeBadKey(settings, kProfileKey);
      if (HoldsText(settings, kProfileKey))
        settings.SetString(kept, settings.GetString(kProfileKey));
      else if (HoldsInt(settings, kProfileKey))
        settings.SetInt(kept, settings.GetInt(kProfileKey));
      else
        settings.SetFloat(kept, settings.GetFloat(kProfileKey));
      settings.Save();
      engine::Log::Warning(std::string("Failed to read '") + kProfileKey + "': " + problem +
                           "; kept it as '" + kept + "' and starting a new profile");
    }
  }
  // The stored identifier is never read back: each start draws its own.
  _profile.erase("UID");
  _uid = Utils::Math::GenerateGUID(8);
}

Player& Player::Init() {
  // The player writes to the shell's login bootstrap, which the boot scene wakes first.
  if (UserLoginObj* login = UserLoginObj::instance())
    login->isCanSignIn = true;
  else
    engine::Log::Error("Failed to allow the quiet re-login: no 'UserLoginObj' instance");
  return *this;
}

bool Player::IsBatterySavingEnabled() const {
  const auto settings = _profile.find("Settings");
  if (settings == _profile.end() || !settings->is_object()) return false;
  const auto bs = settings->find("bs");
  return bs != settings->end() && bs->is_boolean() && bs->get<bool>();
}

std::string Player::ToJson() const {
  nlohmann::ordered_json out = _profile;
  out["UID"] = _uid;
  return out.dump();
}

void Player::Write() { engine::Settings().SetString(kProfileKey, ToJson()); }

void Player::Save() {
  Write();
  engine::Settings().Save();
}

void Player::OnApplicationQuit() { Write(); }
