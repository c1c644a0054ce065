#pragma once

#include <functional>
#include <string>

#include "foundation/tables/MissionType.h"

// One mission definition: a count of kills, optionally of one monster and with one weapon. Rows
// compare equal, and hash, by Id.
struct MissionConfig {
  std::string Id;
  ::MissionType MissionType = ::MissionType::None;
  float Objective = 0;    // the count to reach
  std::string ParamStr1;  // monster id to count; empty for any
  std::string ParamStr2;  // weapon id that must make the kill; empty for any
  int ParamInt1 = 0;      // read by no mission

  // The shared row that stands for "no such mission": its Id and nothing else.
  static const MissionConfig Invalid;
  bool IsValid() const { return Id != Invalid.Id; }

  friend bool operator==(const MissionConfig& a, const MissionConfig& b) { return a.Id == b.Id; }
};

template <>
struct std::hash<MissionConfig> {
  size_t operator()(const MissionConfig& row) const { return std::hash<std::string>{}(row.Id); }
};
