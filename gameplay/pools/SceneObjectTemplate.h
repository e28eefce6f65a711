#pragma once
// A kind of scene object as the scene data describes it: its name and the
// recipe that builds one (children, meshes, colliders, components). Pools
// make their objects from these, as an editor would clone a prefab.
#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

struct SceneObjectTemplate {
    std::string name;
    std::function<void(engine::SceneObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
    // A new root object of the active scene, built by the recipe.
    engine::SceneObject* Instantiate() const;
};
