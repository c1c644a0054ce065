#pragma once

#include "engine/core/Engine.h"

// Puts the game together on an engine: the shell reads its envelope settings (and the HTTP
// client an extra trusted certificate file) from the program configuration, and every layer
// registers its build steps and scenes ("Boot" and "Game"), lowest first. The program, and every
// test that boots the game, calls it once before loading "Boot".
void RegisterGameScenes(engine::Engine& engine);

// The program configuration's key of a PEM file of certificates the HTTP client trusts besides
// the system's.
inline constexpr const char* kExtraCaFileSetting = "ExtraCaFile";
