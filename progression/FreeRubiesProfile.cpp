#include "progression/FreeRubiesProfile.h"

#include "progression/ProfileJson.h"

std::string FreeRubiesProfile::ToJson() const { return ProfileJson::Write(*this); }

bool FreeRubiesProfile::Load(std::string_view text) { return ProfileJson::Read(text, kKey, *this); }
