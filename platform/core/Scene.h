#pragma once
// A scene: the objects built by one scene description. Objects of a scene
// being loaded wait, inert, until the scene is activated.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name; }
    // True once the scene is activated: its objects are awake and updated.
    bool IsLoaded() const { return loaded; }

    SceneObject& CreateObject(std::string objectName, SceneObject* parent = nullptr);
    std::vector<SceneObject*> RootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }

    // A scene description may report how far it is, 0..1, while it builds.
    float buildProgress = 0.0f;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects) {
            if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& o : objects) {
            if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (const auto& c : o->Components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Engine;

    void Activate();
    std::unique_ptr<SceneObject> Take(SceneObject& object);
    void Adopt(std::unique_ptr<SceneObject> object);
    void DestroyAll();
    void RemoveDestroyed();

    std::string name;
    std::vector<std::unique_ptr<SceneObject>> objects;
    bool loaded = false;
};

}  // namespace engine
