#pragma once

#include "engine/core/Engine.h"

// Installs App's services and registers the scenes "Boot" and "Game". The program calls it once
// before loading "Boot".
void RegisterGameScenes(engine::Engine& engine);

// Only the services (tests that build the App without the boot scene).
void InstallGameAppServices();
