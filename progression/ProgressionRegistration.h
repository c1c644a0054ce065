#pragma once

namespace engine {
class Engine;
}

// Registers progression's build steps of App (the store purchase manager, the timers, the cloud,
// the reward factory, the player and the frame rate from its setting), its part of the full
// reset (the cloud's identity), and what it hears of App's requests (save, heal and repair, the
// cloud sync). The first frame's analytics set-up is the battle's (RegisterBattle).
void RegisterProgression(engine::Engine& engine);
