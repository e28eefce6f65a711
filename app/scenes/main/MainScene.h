#pragma once
#include "platform/core/Layers.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class GameManager;
class PoolManager;

// The main scene: the local managers, the run and the menus.
engine::Routine BuildMainScene(engine::Scene& scene);

// The part of the main scene that builds tracks: the pools with every
// template, the run controller and the track's containers. The level tools
// use it on its own, without the ball, the menus or a boot.
struct TrackScene {
    PoolManager* pools = nullptr;
    GameManager* game = nullptr;
};
TrackScene BuildTrackScene(engine::Scene& scene);
void DefineMainSceneLayers(engine::Layers& layers);
