#pragma once
// Loads, activates and unloads scenes. A scene is built by a description
// registered under its name; descriptions are routines so that a large scene
// can build over several frames and report its progress.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace engine {

// Progress of an asynchronous scene load or unload. As with the engines
// game makers know, progress holds at 0.9 until activation is allowed.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    int priority = 0;
    std::string sceneName;
};

using SceneDescription = std::function<Routine(Scene&)>;

class SceneManager {
public:
    // The scene objects marked to survive scene changes live here.
    static constexpr const char* kKeptObjectsScene = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    void Register(std::string name, SceneDescription description);
    bool IsRegistered(std::string_view name) const;

    // Builds and activates a scene at once and makes it active if none is.
    Scene* LoadScene(std::string_view name);
    // Adds a scene in the background; activates it once allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // A loaded scene, or one still loading (IsLoaded() false); null if neither.
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetActiveScene() const { return active; }
    bool SetActiveScene(Scene* scene);
    Scene& KeptObjects() { return *kept; }
    std::vector<Scene*> LoadedScenes() const;

    // Moves a root object (with its children) into the kept-objects scene.
    void DontDestroyOnLoad(SceneObject& object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : LoadedScenes())
            if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }

    // Called once per frame by the engine: advances loads and unloads.
    void Tick();
    void RemoveDestroyedObjects();

private:
    struct Loading {
        std::unique_ptr<Scene> scene;
        std::shared_ptr<AsyncOperation> operation;
        RoutineHandle build;
    };

    std::unordered_map<std::string, SceneDescription> descriptions;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes, kept-objects scene first
    std::vector<Loading> loading;
    std::vector<std::shared_ptr<AsyncOperation>> unloading;
    Scene* kept = nullptr;
    Scene* active = nullptr;
};

}  // namespace engine
