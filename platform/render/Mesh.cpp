/*
 * Numbers meshes from an atomic counter and, after edits, renews the bounds and version.
 */
#include "platform/render/Mesh.h"

#include <atomic>

#include <glm/common.hpp>

namespace engine {

namespace {
std::atomic<uint64_t> nextMeshId{1};
}  // namespace

Color32 ToColor32(const Color& c) {
    // The cast cuts off, so adding 0.5 rounds: 0.5 becomes 127.5, then 128.
    const Color k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return Color32{static_cast<uint8_t>(k.r), static_cast<uint8_t>(k.g), static_cast<uint8_t>(k.b),
                   static_cast<uint8_t>(k.a)};
}

Mesh::Mesh(std::string name) : name(std::move(name)), id(nextMeshId++) {}

void Mesh::MarkChanged() {
    // Starting afresh lets the bounds shrink.
    bounds = Bounds{};
    for (const Vertex& v : vertices) bounds.Encapsulate(v.position);
    ++version;
}

}  // namespace engine
