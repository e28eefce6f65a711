/*
 * Keeps one process-wide list of pointers for each kind of item, handed out writable to Add and
 * Remove through List and read-only through the public accessors.
 */
#include "platform/render/RenderScene.h"

#include "platform/render/CullIndex.h"

namespace engine {

namespace {
// Built on first use, so the list is ready however early an item is added.
template <class T>
std::vector<T*>& Storage() {
    static std::vector<T*> list;
    return list;
}
}  // namespace

CullIndex& RenderScene::Culling() {
    static CullIndex index;
    return index;
}

// The argument is never read; its type alone picks the overload.
std::vector<Camera*>& RenderScene::List(Camera*) { return Storage<Camera>(); }
std::vector<MeshRenderer*>& RenderScene::List(MeshRenderer*) { return Storage<MeshRenderer>(); }
std::vector<TrailRenderer*>& RenderScene::List(TrailRenderer*) { return Storage<TrailRenderer>(); }
std::vector<ParticleSystem*>& RenderScene::List(ParticleSystem*) { return Storage<ParticleSystem>(); }

const std::vector<Camera*>& RenderScene::Cameras() { return Storage<Camera>(); }
const std::vector<MeshRenderer*>& RenderScene::MeshRenderers() { return Storage<MeshRenderer>(); }
const std::vector<TrailRenderer*>& RenderScene::Trails() { return Storage<TrailRenderer>(); }
const std::vector<ParticleSystem*>& RenderScene::ParticleSystems() { return Storage<ParticleSystem>(); }

}  // namespace engine
