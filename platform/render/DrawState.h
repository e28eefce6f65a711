#pragma once
// The GL state every draw of a camera view shares: which program holds the
// view's uniforms, the material's uniforms and texture, blending and culling.
#include <cstdint>

#include "platform/render/GpuCache.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/ViewCulling.h"

namespace engine {

class DrawState {
public:
    explicit DrawState(GpuCache& cache) : cache(cache) {}

    // A new camera view begins: programs hold stale view uniforms from now.
    void BeginView(const CameraView& view);
    // Makes program current with the view's uniforms.
    void UseProgram(ShaderProgram& program);
    // The material's uniforms, texture, blending and face culling.
    void ApplyMaterial(ShaderProgram& program, const Material& material, bool cullFaces);

private:
    GpuCache& cache;
    const CameraView* view = nullptr;
    uint64_t viewSerial = 0;
};

}  // namespace engine
