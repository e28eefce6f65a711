#pragma once
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

// The loading scene: the global managers, in the order boot tests them,
// and the loading screen.
engine::Routine BuildLoadingScene(engine::Scene& scene);
