#pragma once
// An object of a scene: a name, a transform, a layer, an active flag that
// follows the hierarchy, and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Creates an object in the active scene, or in the parent's scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame; from now
    // on it gets no more calls.
    static void Destroy(SceneObject& object);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }
    SceneObject* Parent() const;
    void SetParent(SceneObject* parent);

    int layer = 0;
    // A promise that it and its children stay where they are while they
    // are switched on: they are placed while off, or in the frame they are
    // switched on, and keep their meshes, materials and shapes. Culling and
    // the physics then work out where they are once per switching on and
    // file them by place, instead of looking at them every frame.
    bool isStatic = false;
    // This object or a parent is static.
    bool StaticInHierarchy() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // Every switch on or off, re-parenting and destruction calls this: the
    // engine asks each component's object whether it is active twice a
    // frame, and the answers hold until the next change anywhere.
    static void HierarchyChanged() { ++hierarchyVersion; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform.Children())
            if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform.Children())
            child->Object().GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Finds a descendant by name, or by a path of names separated by '/'.
    SceneObject* Find(std::string_view path) const;

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    void Attach(std::unique_ptr<Component> component);
    // Brings components in line with the hierarchy's active state.
    void RefreshActiveState();
    void NotifyActive(bool active);
    bool SceneIsLive() const;
    void MoveToScene(Scene& target);

    Scene* scene;
    std::string name;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool destroyed = false;
    static inline uint64_t hierarchyVersion = 1;
    mutable uint64_t activeVersion = 0;  // the hierarchyVersion activeInHierarchy was worked out at
    mutable bool activeInHierarchy = false;
};

}  // namespace engine
