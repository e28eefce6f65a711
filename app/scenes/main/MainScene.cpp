#include "app/scenes/main/MainScene.h"

#include "app/Manager.h"

namespace {

template <class T>
T& AddManager(engine::Scene& scene) {
    return scene.CreateObject(T::TypeName()).template AddComponent<T>();
}

}  // namespace

void DefineMainSceneLayers(engine::Layers& layers) {
    layers.Define(0, "Default");
    layers.Define(5, "UI");
}

engine::Routine BuildMainScene(engine::Scene& scene) {
    AddManager<Manager>(scene);
    AddManager<DebugManager>(scene);
    co_return;
}
