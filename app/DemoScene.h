#pragma once

#include "engine/core/Engine.h"

// The scene "Demo" (`ringbound --demo`): the window back end at work with a camera, a few
// sprites, a line, particles, a label and a button, for checking drawing and input by eye.
void RegisterDemoScene(engine::Engine& engine);
