#pragma once
// The game's two scenes: "Loading", which holds the global managers and the
// loading screen, and "Main", which holds the run and the menus.
#include "platform/core/Engine.h"

// Registers both scene descriptions and the layer table.
void RegisterGameScenes(engine::Engine& engine);
