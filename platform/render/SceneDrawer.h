#pragma once
// Draws the mesh renderers a camera sees: opaque ones first, sorted by
// material and mesh so that each run of equal pairs becomes one instanced
// draw; then blended ones from far to near, runs of equal pairs again drawn
// together. All model matrices of the view go to the GPU in one upload.
// Traced spheres draw with their own program.
// The work lists keep their capacity, so a steady scene allocates nothing.
#include <vector>

#include "platform/render/DrawState.h"
#include "platform/render/RenderStats.h"

namespace engine {

class MeshRenderer;

class SceneDrawer {
public:
    SceneDrawer(ShaderLibrary& shaders, GpuCache& cache, DrawState& state, GLuint instanceBuffer)
        : shaders(shaders), cache(cache), state(state), instanceBuffer(instanceBuffer) {
        // Sized for the fullest track's view up front, so that a run does
        // not grow them whenever it meets a new most.
        opaque.reserve(kRoom);
        blended.reserve(kRoom);
        instanceMatrices.reserve(kRoom);
        batches.reserve(kRoom / 4);
    }

    void Draw(const CameraView& view, const std::vector<MeshRenderer*>& visible, RenderStats& stats);
    // Samples per pixel of the frame being drawn (0 when not multisampled),
    // given once a frame: asking the driver at every draw can stall a
    // threaded GL driver on a phone.
    void SetFrameSamples(int samples) { frameSamples = samples; }

private:
    static constexpr size_t kRoom = 1024;  // renderers a view draws

    struct Item {
        MeshRenderer* renderer;
        float distance;  // squared, from the camera
    };
    struct Batch {
        MeshRenderer* first;  // its mesh and material stand for the run
        size_t start, count;  // in instanceMatrices
        float nearest;        // squared distance of its first instance
    };

    void Collect(const CameraView& view, const std::vector<MeshRenderer*>& visible);
    void MakeBatches(const std::vector<Item>& items);
    void Upload();
    void DrawBatch(const Batch& batch, RenderStats& stats);
    // A traced sphere's uniforms; true when its outline is drawn as covered
    // samples, which EndCovering then switches off.
    bool BeginSphere(const ShaderProgram& program, const Material& material) const;
    static void EndCovering();

    ShaderLibrary& shaders;
    GpuCache& cache;
    DrawState& state;
    const GLuint instanceBuffer;
    GLsizeiptr instanceCapacity = 0;  // bytes
    int frameSamples = 0;
    std::vector<Item> opaque, blended;
    std::vector<Batch> batches;
    std::vector<Matrix4> instanceMatrices;
};

}  // namespace engine
