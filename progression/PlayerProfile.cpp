#include "progression/PlayerProfile.h"

#include "engine/storage/StoredSettings.h"
#include "foundation/utils/Utils.h"
#include "progression/ProfileJson.h"

PlayerProfile::PlayerProfile(std::string key) : _key(std::move(key)) {
  const std::string text = engine::Settings().GetString(_key);
  if (!text.empty()) Load(text);
  // Never stored: every start draws its own.
  if (_uid.empty()) _uid = Utils::Math::GenerateGUID(8);
}

bool PlayerProfile::Load(std::string_view text) { return ProfileJson::Read(text, _key, *this); }

std::string PlayerProfile::ToJson() const { return ProfileJson::Write(*this); }

void PlayerProfile::Save() const { engine::Settings().SetString(_key, ToJson()); }
