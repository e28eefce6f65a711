/*
 * Keeps a table of scene descriptions and takes scenes from loading to live to unloaded. A load
 * starts the description as a scheduler routine that fills a Scene held in a waiting list; once
 * that routine has ended and activation is allowed, Tick moves the scene to the live list and
 * wakes its objects. An unload destroys the objects at once and leaves the Scene itself for Tick
 * to free. Callers follow both through a shared AsyncOperation.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

SceneManager::SceneManager() {
    scenes.push_back(std::make_unique<Scene>(kKeptObjectsScene));
    kept = scenes.back().get();
    // Marked loaded by hand, since no description builds this scene and it holds nothing yet to
    // activate.
    kept->loaded = true;
}

SceneManager::~SceneManager() {
    // Loaded scenes go last-first so that kept objects outlive the others.
    // Objects are destroyed properly first so that every component gets
    // OnDisable and OnDestroy and lets go of static events and singletons.
    loading.clear();
    for (size_t i = scenes.size(); i-- > 0;) scenes[i]->DestroyAll();
    while (!scenes.empty()) scenes.pop_back();
}

void SceneManager::Register(std::string name, SceneDescription description) {
    descriptions[std::move(name)] = std::move(description);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return descriptions.contains(std::string(name));
}

Scene* SceneManager::LoadScene(std::string_view name) {
    auto op = LoadSceneAsync(name);
    if (!op) return nullptr;
    // Activates the scene if its description ended without waiting, and advances other pending
    // loads too. A description that waits leaves its scene in the loading list, so the scene
    // returned may report IsLoaded() false.
    Tick();
    return GetSceneByName(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto it = descriptions.find(std::string(name));
    if (it == descriptions.end()) return nullptr;
    Loading l;
    l.scene = std::make_unique<Scene>(std::string(name));
    l.operation = std::make_shared<AsyncOperation>();
    l.operation->sceneName = std::string(name);
    Scene& scene = *l.scene;
    // The description is copied into the routine's frame by the call.
    l.build = Engine::Get().Routines().Start(it->second(scene), this, "build scene");
    loading.push_back(std::move(l));
    return loading.back().operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [&](const auto& s) { return s->Name() == name && s.get() != kept; });
    if (it == scenes.end()) return nullptr;
    Scene* s = it->get();
    // Destroy sends OnDisable only while the scene counts as loaded, so the flag is cleared after
    // this call.
    s->DestroyAll();
    s->loaded = false;
    if (active == s) active = nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    op->progress = 0.5f;
    unloading.push_back(op);
    return op;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes)
        if (s->Name() == name && s->IsLoaded()) return s.get();
    // A scene still loading is found too; it reports IsLoaded() false.
    for (const auto& l : loading)
        if (l.scene->Name() == name) return l.scene.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene == kept) return false;
    active = scene;
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes)
        if (s->IsLoaded()) out.push_back(s.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent()) return;  // only whole trees move
    object.MoveToScene(*kept);
}

void SceneManager::Tick() {
    Scheduler& routines = Engine::Get().Routines();
    for (size_t i = 0; i < loading.size();) {
        Loading& l = loading[i];
        const bool built = !routines.IsRunning(l.build);
        // A buildProgress of 0.5 shows as 0.45; a finished build held back by allowSceneActivation
        // stays at 0.9.
        l.operation->progress = built ? 0.9f : 0.9f * std::clamp(l.scene->buildProgress, 0.0f, 1.0f);
        if (!built || !l.operation->allowSceneActivation) {
            ++i;
            continue;
        }
        // Copied out because erasing the entry ends the reference l. The index then stays put,
        // since the next entry slides into it.
        std::shared_ptr<AsyncOperation> op = l.operation;
        scenes.push_back(std::move(l.scene));
        loading.erase(loading.begin() + static_cast<long>(i));
        Scene* s = scenes.back().get();
        // Set before Activate, so that parentless objects created by Awake hooks land in this
        // scene when no other was active.
        if (!active) active = s;
        s->Activate();
        op->progress = 1.0f;
        op->isDone = true;
    }
    // Unloaded scenes are freed one frame after their objects were destroyed.
    for (auto& op : unloading) {
        op->progress = 1.0f;
        op->isDone = true;
    }
    unloading.clear();
    std::erase_if(scenes, [&](const auto& s) { return !s->IsLoaded() && s.get() != kept; });
}

void SceneManager::RemoveDestroyedObjects() {
    for (auto& s : scenes) s->RemoveDestroyed();
}

}  // namespace engine
