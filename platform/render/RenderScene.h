#pragma once
// What there is to draw: the cameras, mesh renderers, trails and particle
// systems that are active and enabled now. Components add themselves when
// enabled and leave when disabled, so nothing inactive is even looked at.
// Works without a renderer: headless runs keep the lists for the view
// notices.
#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class TrailRenderer;
class ParticleSystem;
class CullIndex;

class RenderScene {
public:
    // The mesh renderers as culling keeps them.
    static CullIndex& Culling();

    static const std::vector<Camera*>& Cameras();
    static const std::vector<MeshRenderer*>& MeshRenderers();
    static const std::vector<TrailRenderer*>& Trails();
    static const std::vector<ParticleSystem*>& ParticleSystems();

    // Each item keeps its place in its list in renderSceneIndex, so leaving
    // costs the same whatever the number of objects.
    template <class T>
    static void Add(T& item) {
        auto& list = List(static_cast<T*>(nullptr));
        if (item.renderSceneIndex >= 0) return;
        item.renderSceneIndex = static_cast<int>(list.size());
        list.push_back(&item);
    }

    template <class T>
    static void Remove(T& item) {
        auto& list = List(static_cast<T*>(nullptr));
        const int index = item.renderSceneIndex;
        if (index < 0) return;
        list[static_cast<std::size_t>(index)] = list.back();
        list[static_cast<std::size_t>(index)]->renderSceneIndex = index;
        list.pop_back();
        item.renderSceneIndex = -1;
    }

private:
    static std::vector<Camera*>& List(Camera*);
    static std::vector<MeshRenderer*>& List(MeshRenderer*);
    static std::vector<TrailRenderer*>& List(TrailRenderer*);
    static std::vector<ParticleSystem*>& List(ParticleSystem*);
};

}  // namespace engine
