#pragma once

#include <string>
#include <string_view>

#include "progression/DateTimeJson.h"

// The shop page's free-rubies record, kept under its own stored-settings key with the
// profile's member rules: {"c": consumed, "cd": when}.
struct FreeRubiesProfile {
  static constexpr const char* kKey = "FreeRubiesKey";

  bool Consumed = false;
  DateTimeJson ConsumedDate;

  std::string ToJson() const;
  // Merges the text in; a member the text lacks (or holds as null) keeps its value. False when
  // it is no JSON object or a member had the wrong type.
  bool Load(std::string_view text);
};
