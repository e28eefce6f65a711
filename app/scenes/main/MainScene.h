#pragma once
#include "platform/core/Layers.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

// The main scene: the local managers, the run and the menus.
engine::Routine BuildMainScene(engine::Scene& scene);
void DefineMainSceneLayers(engine::Layers& layers);
