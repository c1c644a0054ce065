#pragma once

namespace engine {
class Engine;
}

// Registers the account shell's build steps: "UserLoginObj", the login bootstrap that the boot
// scene places before the game's own objects.
void RegisterAccountShell(engine::Engine& engine);
