#pragma once
// Draws trails and particle systems, whose geometry changes every frame:
// the trails' quads and the particles (one instance each, made a quad on
// the GPU) of the view are written to one stream each and drawn by
// material, so ten glowing lasers sharing a material cost one draw.
#include <vector>

#include "platform/render/DrawState.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TrailRenderer.h"

namespace engine {

class EffectDrawer {
public:
    EffectDrawer(ShaderLibrary& shaders, DrawState& state);
    ~EffectDrawer();
    EffectDrawer(const EffectDrawer&) = delete;
    EffectDrawer& operator=(const EffectDrawer&) = delete;

    void Draw(const CameraView& view, RenderStats& stats);

private:
    struct Run {
        const Material* material;
        size_t firstQuad, quadCount;  // of particles: instances
    };
    // Attribute locations of shaders/Particle.vert.
    static constexpr GLuint kParticleCenter = 0, kParticleCorner = 1, kParticleColor = 3, kParticleMotion = 4,
                            kParticleStretch = 5;

    void DrawTrails(const CameraView& view, RenderStats& stats);
    void DrawParticles(const CameraView& view, RenderStats& stats);
    // Makes sure the shared quad index buffer covers this many quads.
    void ReserveQuads(size_t quads);
    void DrawTrailRuns(RenderStats& stats);
    void DrawParticleRun(const Run& run, RenderStats& stats);

    ShaderLibrary& shaders;
    DrawState& state;
    GLuint quadIndices = 0, trailArray = 0, trailBuffer = 0, particleArray = 0, particleBuffer = 0, cornerBuffer = 0;
    size_t quadCapacity = 0;
    std::vector<Vertex> trailVertices;
    std::vector<ParticleInstance> particleInstances;
    std::vector<ParticleSystem*> systems;
    std::vector<Run> runs;
};

}  // namespace engine
