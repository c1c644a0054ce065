#pragma once

namespace engine {
class Engine;
}

// Registers the battle's content (the figure template "Character", the bomb's, the world skins'
// and the loot's templates) and its one build step: "SetupAnalytics" of App's first frame, the
// analytics front set up with its listener over the player's loot and level hubs.
void RegisterBattle(engine::Engine& engine);
