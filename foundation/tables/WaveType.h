/*
 * Tells the kinds of wave apart; WaveConfig defaults to Monsters.
 */
#pragma once

#include <cstdint>

enum class WaveType : int32_t { Monsters = 0, Boss = 1, Reward = 2 };
