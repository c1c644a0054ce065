#pragma once

namespace engine {
class Engine;
}

// Registers the screens' content (templates and clips), their build steps of App (the menu hub,
// the music, the common effects), the menu music on App's main-menu request, and the scene
// "Game".
void RegisterScreens(engine::Engine& engine);
