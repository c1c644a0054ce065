#include "progression/FreeRubiesProfile.h"

#include <nlohmann/json.hpp>

#include "progression/ProfileJson.h"

std::string FreeRubiesProfile::ToJson() const { return ProfileJson::Write(*this); }

bool FreeRubiesProfile::Load(std::string_view text) {
  // The shop starts from a record dated now; a stored text that lacks a member must not reset
  // it (the profile's skip-zero rule would give the smallest date).
  const FreeRubiesProfile before = *this;
  const bool clean = ProfileJson::Read(text, kKey, *this);
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return clean;
  const auto absent = [&j](const char* name) {
    const auto it = j.find(name);
    return it == j.end() || it->is_null();
  };
  if (absent("c")) Consumed = before.Consumed;
  if (absent("cd")) ConsumedDate = before.ConsumedDate;
  return clean;
}
