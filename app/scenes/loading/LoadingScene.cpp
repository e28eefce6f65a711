#include "app/scenes/loading/LoadingScene.h"

#include "app/GlobalManager.h"
#include "app/LoadingManager.h"
#include "data/DataManager.h"
#include "data/StorageManager.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "ui/CanvasConfig.h"

namespace {

// Each manager sits on a root object of its own, named after it.
template <class T>
T& AddManager(engine::Scene& scene) {
    return scene.CreateObject(T::TypeName()).template AddComponent<T>();
}

template <class T>
GlobalManager::ManagerFlag Flag() {
    return {T::TypeName(), [] { return T::HasInstance() && T::Instance().initialized; }};
}

}  // namespace

engine::Routine BuildLoadingScene(engine::Scene& scene) {
    GlobalManager& global = AddManager<GlobalManager>(scene);
    AddManager<LoadingManager>(scene);
    AddManager<HardwareManager>(scene);
    AddManager<StorageManager>(scene);
    AddManager<AudioManager>(scene);
    AddManager<DataManager>(scene);

    // The order in which boot tests the global managers.
    global.globalManagers = {
        Flag<LoadingManager>(),
        Flag<StorageManager>(),
        Flag<AudioManager>(),
        Flag<HardwareManager>(),
        Flag<DataManager>(),
    };

    engine::SceneObject& canvas = scene.CreateObject("LoadingCanvas");
    CanvasConfig& config = canvas.AddComponent<CanvasConfig>();
    config.referenceResolution = {1080.0f, 1920.0f};
    config.matchWidthOrHeight = 0.0f;
    co_return;
}
