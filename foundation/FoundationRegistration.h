#pragma once

namespace engine {
class Engine;
}

// Registers foundation's own build steps of App (the event hub, the analytics front, the object
// "Configs", the tables, the audio listener) and the scene "Boot", whose first objects are the
// steps of Boot::kSceneOrder.
void RegisterFoundation(engine::Engine& engine);
