#pragma once

#include <cstdint>

// What the home page does when the scene "Game" next loads.
enum class MenuType : int32_t { Default = 0, World = 1, NextLevel = 2 };
