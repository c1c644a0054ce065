#include "progression/Player.h"

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/utils/Utils.h"
#include "shell/account/UserLoginObj.h"

void Player::Awake() {
  const std::string text = engine::Settings().GetString(kProfileKey);
  if (!text.empty()) {
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_object())
      _profile = std::move(json);
    else
      engine::Log::Warning(std::string("Failed to read '") + kProfileKey +
                           "': not a JSON object; starting a new profile");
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
