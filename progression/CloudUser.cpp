/*
 * Converts the user record to and from JSON through the shared ProfileJson rules.
 */
#include "progression/CloudUser.h"

#include "progression/ProfileJson.h"

std::string CloudUser::ToJson() const { return ProfileJson::Write(*this); }

bool CloudUser::Load(std::string_view text) {
  return ProfileJson::Read(text, "CURRENTUSER", *this);
}
