/*
 * Ties the scene names in GameConfig to their builder functions, so that LoadingManager can load
 * the main scene by name.
 */
#include "app/scenes/SceneCatalogue.h"

#include "app/frame/GameConfig.h"
#include "app/scenes/loading/LoadingScene.h"
#include "app/scenes/main/MainScene.h"

void RegisterGameScenes(engine::Engine& engine) {
    DefineMainSceneLayers(engine.GetLayers());
    engine.Scenes().Register(GameConfig::LOADING_SCENE, BuildLoadingScene);
    engine.Scenes().Register(GameConfig::MAIN_SCENE, BuildMainScene);
}
