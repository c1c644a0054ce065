#pragma once

namespace engine {
class Engine;
}

// Registers the battle's content: the figure template "Character" and the bomb's templates.
void RegisterBattle(engine::Engine& engine);
