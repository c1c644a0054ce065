#pragma once

#include <string>
#include <string_view>

// The service's player this device last logged in as, kept under "CURRENTUSER".
struct CloudUser {
  std::string PlayfabId;

  std::string ToJson() const;
  // Merges the text in; false when it is no JSON object or a member had the wrong type.
  bool Load(std::string_view text);
};
