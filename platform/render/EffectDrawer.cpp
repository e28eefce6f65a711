/*
 * Turns the trails and particle systems a camera sees into two vertex streams and draws them with
 * as few state changes as the runs allow. For each view, Draw handles trails first and particles
 * second: both passes gather geometry on the CPU, note which stretch belongs to which material as
 * a Run, upload the stream once, then issue one draw per run. The passes share the runs list, so
 * one must finish drawing before the next refills it. Trails are indexed quads from a shared index
 * buffer, while particles are instances of one four-corner strip. Construction, drawing and
 * destruction need the same GL context current.
 */
#include "platform/render/EffectDrawer.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/SceneObject.h"
#include "platform/render/RenderScene.h"

namespace engine {

namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Allocating with null first lets the driver hand out fresh storage while earlier draws still read
// the old contents, so the upload need not wait for the GPU. The buffer stays bound to
// GL_ARRAY_BUFFER afterwards.
template <class T>
void Stream(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(T));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
}

}  // namespace

EffectDrawer::EffectDrawer(ShaderLibrary& shaders, DrawState& state) : shaders(shaders), state(state) {
    glGenBuffers(1, &quadIndices);
    glGenBuffers(1, &trailBuffer);
    glGenBuffers(1, &particleBuffer);

    glGenVertexArrays(1, &trailArray);
    glBindVertexArray(trailArray);
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer);
    // Bound while trailArray is current, so the vertex array remembers it; ReserveQuads relies on
    // that to reach the index buffer without binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(GpuCache::kPosition);
    glVertexAttribPointer(GpuCache::kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(GpuCache::kNormal);
    glVertexAttribPointer(GpuCache::kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(GpuCache::kUv);
    glVertexAttribPointer(GpuCache::kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(GpuCache::kColor);
    glVertexAttribPointer(GpuCache::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));

    // Particles: the corners of one quad, as a strip every instance shares;
    // the instance stream (pointed at per run) brings each particle.
    glGenBuffers(1, &cornerBuffer);
    glGenVertexArrays(1, &particleArray);
    glBindVertexArray(particleArray);
    // Strip order: corners 0, 1, 2 make the first triangle and 1, 2, 3 the second, so the four
    // points cover the square from -1 to 1.
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kParticleCorner);
    glVertexAttribPointer(kParticleCorner, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), Offset(0));
    for (const GLuint attribute : {kParticleCenter, kParticleColor, kParticleMotion, kParticleStretch}) {
        glEnableVertexAttribArray(attribute);
        // A divisor of 1 advances these once per instance; the corner attribute keeps 0 and runs
        // through its four values for each particle.
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    ReserveQuads(1024);
    // The quads of every trail and particle a run shows at once, up front.
    trailVertices.reserve(4 * 256);
    particleInstances.reserve(1024);
    systems.reserve(64);
    runs.reserve(64);
}

EffectDrawer::~EffectDrawer() {
    glDeleteVertexArrays(1, &trailArray);
    glDeleteVertexArrays(1, &particleArray);
    glDeleteBuffers(1, &cornerBuffer);
    glDeleteBuffers(1, &quadIndices);
    glDeleteBuffers(1, &trailBuffer);
    glDeleteBuffers(1, &particleBuffer);
}

// Grows only, at least doubling, so slowly rising counts do not rebuild the indices each frame:
// from 1024, a need of 1500 gives 2048 and a need of 3000 gives 3000. The whole buffer is
// rewritten under the same name, which keeps trailArray valid. Leaves no vertex array bound, so
// callers bind theirs afterwards.
void EffectDrawer::ReserveQuads(size_t quads) {
    if (quads <= quadCapacity) return;
    quadCapacity = std::max(quads, quadCapacity * 2);
    std::vector<uint32_t> indices;
    indices.reserve(quadCapacity * 6);
    for (uint32_t q = 0; q < quadCapacity; ++q) {
        const uint32_t v = q * 4;
        // Four vertices per quad, the middle edge shared: quad 2 starts at vertex 8 and gives 8,
        // 9, 10 and 10, 9, 11.
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    // The element buffer binding belongs to each vertex array; binding it in
    // one of ours keeps the outside state alone.
    glBindVertexArray(trailArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void EffectDrawer::Draw(const CameraView& view, RenderStats& stats) {
    DrawTrails(view, stats);
    DrawParticles(view, stats);
    glBindVertexArray(0);
    // Depth writes are left on because a later depth clear obeys this mask too.
    glDepthMask(GL_TRUE);
}

void EffectDrawer::DrawTrails(const CameraView& view, RenderStats& stats) {
    trailVertices.clear();
    runs.clear();
    for (const TrailRenderer* trail : RenderScene::Trails()) {
        if (!trail->material || !view.camera->SeesLayer(trail->Object().layer)) continue;
        // Runs count in quads, so BuildQuads has to append exactly four vertices for each quad it
        // reports. With 40 vertices already present, the next trail starts at quad 10.
        const size_t first = trailVertices.size() / 4;
        const size_t quads = trail->BuildQuads(view.position, trailVertices);
        if (quads > 0) runs.push_back(Run{trail->material.get(), first, quads});
    }
    if (runs.empty()) return;
    ReserveQuads(trailVertices.size() / 4);
    Stream(trailBuffer, trailVertices);
    glBindVertexArray(trailArray);
    // Trails are in world space: the instance matrix stays at identity.
    for (GLuint column = 0; column < 4; ++column) {
        // No array feeds these attributes in trailArray, so the shader reads the current constant
        // value. That value belongs to the context, not the vertex array, hence it is set again
        // for each view; column 2 becomes 0, 0, 1, 0.
        Vector4 identity(0.0f);
        identity[static_cast<int>(column)] = 1.0f;
        glVertexAttrib4f(GpuCache::kModel + column, identity.x, identity.y, identity.z, identity.w);
    }
    DrawTrailRuns(stats);
    for (const Run& run : runs) stats.trailQuads += static_cast<int>(run.quadCount);
}

void EffectDrawer::DrawParticles(const CameraView& view, RenderStats& stats) {
    systems.clear();
    for (ParticleSystem* system : RenderScene::ParticleSystems()) {
        // The material check must come before the sort, which dereferences it.
        if (system->material && system->Visible() && system->ParticleCount() > 0 &&
            view.camera->SeesLayer(system->Object().layer))
            systems.push_back(system);
    }
    if (systems.empty()) return;
    // Render queue decides the order; the material id then brings systems sharing a material next
    // to each other, which the merging below depends on. Systems with equal keys may come out in
    // any order.
    std::sort(systems.begin(), systems.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
        return std::pair(a->material->renderQueue, a->material->Id()) <
               std::pair(b->material->renderQueue, b->material->Id());
    });
    particleInstances.clear();
    runs.clear();
    for (const ParticleSystem* system : systems) {
        const size_t first = particleInstances.size();
        const size_t count = system->BuildInstances(particleInstances);
        if (count == 0) continue;
        // Instances are appended back to back, so a neighbour with the same material only
        // lengthens the run. Systems of 100 and 50 particles in one material, then 30 in another,
        // give runs (0, 150) and (150, 30).
        if (!runs.empty() && runs.back().material == system->material.get())
            runs.back().quadCount += count;
        else
            runs.push_back(Run{system->material.get(), first, count});
        stats.particles += static_cast<int>(count);
    }
    if (runs.empty()) return;
    Stream(particleBuffer, particleInstances);
    glBindVertexArray(particleArray);
    // glVertexAttribPointer records whichever buffer is bound here at the time of the call, and
    // DrawParticleRun sets its pointers anew for each run.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    for (const Run& run : runs) DrawParticleRun(run, stats);
}

// Expects particleArray and particleBuffer to be bound. Here firstQuad counts instances, so a run
// starting at 150 begins 150 strides into the stream.
void EffectDrawer::DrawParticleRun(const Run& run, RenderStats& stats) {
    ShaderProgram& program = shaders.Particle(*run.material);
    state.UseProgram(program);
    state.ApplyMaterial(program, *run.material, false);
    // No base instance in GL ES 3.0: the run's instances are pointed at instead.
    const size_t base = run.firstQuad * sizeof(ParticleInstance);
    constexpr GLsizei stride = sizeof(ParticleInstance);
    glVertexAttribPointer(kParticleCenter, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(ParticleInstance, center)));
    glVertexAttribPointer(kParticleColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(base + offsetof(ParticleInstance, color)));
    glVertexAttribPointer(kParticleMotion, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(ParticleInstance, motion)));
    glVertexAttribPointer(kParticleStretch, 1, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(ParticleInstance, stretch)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.quadCount));
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(run.quadCount * 2);
}

// Expects trailArray bound and the index buffer large enough. Indices count from the start of the
// stream, so no vertex offset is needed: a run from quad 10 skips 60 indices, or 240 bytes, and
// the first index it reads is vertex 40.
void EffectDrawer::DrawTrailRuns(RenderStats& stats) {
    for (const Run& run : runs) {
        ShaderProgram& program = shaders.Surface(*run.material);
        state.UseProgram(program);
        state.ApplyMaterial(program, *run.material, false);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       Offset(run.firstQuad * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int64_t>(run.quadCount * 2);
    }
}

}  // namespace engine
