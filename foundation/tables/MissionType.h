#pragma once

#include <cstdint>

// Stand-in until the mission table lands: the kinds of mission.
enum class MissionType : int32_t { None = 0, MonsterKill = 1 };
