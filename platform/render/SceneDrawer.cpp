#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <tuple>

#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

bool SamePair(const MeshRenderer& a, const MeshRenderer& b) {
    return a.material == b.material && a.mesh == b.mesh;
}

auto OpaqueKey(const MeshRenderer& r) {
    return std::tuple(r.material->renderQueue, r.material->Id(), r.mesh->Id());
}

}  // namespace

void SceneDrawer::Draw(const CameraView& view, const std::vector<MeshRenderer*>& visible, RenderStats& stats) {
    Collect(view, visible);
    batches.clear();
    instanceMatrices.clear();
    MakeBatches(opaque);
    // The groups themselves from the nearest one out: the floor, far
    // under everything, comes last.
    std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        const int qa = a.first->material->renderQueue, qb = b.first->material->renderQueue;
        return qa != qb ? qa < qb : a.nearest < b.nearest;
    });
    MakeBatches(blended);
    if (batches.empty()) return;
    Upload();
    for (const Batch& batch : batches) DrawBatch(batch, stats);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void SceneDrawer::Collect(const CameraView& view, const std::vector<MeshRenderer*>& visible) {
    opaque.clear();
    blended.clear();
    for (MeshRenderer* r : visible) {
        const Vector3 d = r->worldBounds.Center() - view.position;
        (r->material->Transparent() ? blended : opaque).push_back(Item{r, glm::dot(d, d)});
    }
    // Grouped by material and mesh, each group near to far, so that the
    // depth test throws away hidden pixels before they are shaded.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        const auto ka = OpaqueKey(*a.renderer), kb = OpaqueKey(*b.renderer);
        if (ka != kb) return ka < kb;
        return a.distance < b.distance;
    });
    // Far to near within a queue, so that blending comes out right; equal
    // pairs that end up next to each other still share a draw.
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
        const int qa = a.renderer->material->renderQueue, qb = b.renderer->material->renderQueue;
        if (qa != qb) return qa < qb;
        if (a.distance != b.distance) return a.distance > b.distance;
        return OpaqueKey(*a.renderer) < OpaqueKey(*b.renderer);
    });
}

void SceneDrawer::MakeBatches(const std::vector<Item>& items) {
    for (const Item& item : items) {
        if (batches.empty() || batches.back().start + batches.back().count != instanceMatrices.size() ||
            !SamePair(*batches.back().first, *item.renderer))
            batches.push_back(Batch{item.renderer, instanceMatrices.size(), 0, item.distance});
        instanceMatrices.push_back(item.renderer->worldMatrix);
        ++batches.back().count;
    }
}

void SceneDrawer::Upload() {
    const auto bytes = static_cast<GLsizeiptr>(instanceMatrices.size() * sizeof(Matrix4));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (bytes > instanceCapacity) instanceCapacity = std::max<GLsizeiptr>(bytes, instanceCapacity * 2);
    // A fresh store each time, so the driver need not wait for earlier draws.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceMatrices.data());
}

void SceneDrawer::DrawBatch(const Batch& batch, RenderStats& stats) {
    const Material& material = *batch.first->material;
    const bool sphere = batch.first->mesh->tracedSphere;
    ShaderProgram& program = sphere ? shaders.TracedSphere() : shaders.Surface(material);
    state.UseProgram(program);
    state.ApplyMaterial(program, material, true);
    const bool covering = sphere && BeginSphere(program, material);
    const GpuMesh& gpu = cache.Mesh(batch.first->mesh);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = batch.start * sizeof(Matrix4);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(GpuCache::kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              Offset(base + column * sizeof(Vector4)));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    if (covering) EndCovering();
    ++stats.drawCalls;
    stats.instances += static_cast<int>(batch.count);
    stats.triangles += static_cast<int64_t>(gpu.indexCount / 3) * static_cast<int64_t>(batch.count);
}

bool SceneDrawer::BeginSphere(const ShaderProgram& program, const Material& material) const {
    const bool covering = !material.Transparent() && frameSamples > 1;
    glUniform1f(program.uniforms.lit, material.shading == Material::Shading::Lit ? 1.0f : 0.0f);
    // Without samples an opaque ball's outline is where the pixel centres
    // leave it, as a mesh's is; a see-through one blends its edge.
    glUniform1f(program.uniforms.softEdge, covering || material.Transparent() ? 1.0f : 0.0f);
    if (!covering) return false;
    // The outline's alpha (its pixel's share of the ball) picks the samples
    // it covers, and the frame keeps its own alpha.
    glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    return true;
}

void SceneDrawer::EndCovering() {
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace engine
