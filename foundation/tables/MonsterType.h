#pragma once

#include <cstdint>

// monsterStatic marks the chests, which never dodge.
enum class MonsterType : int32_t {
  monsterNormal = 0,
  monsterStatic = 1,
  monsterMidBoss = 2,
  monsterBoss = 3
};
