#include "platform/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextMeshId{1};
}  // namespace

Mesh::Mesh(std::string name) : name(std::move(name)), id(nextMeshId++) {}

void Mesh::MarkChanged() {
    bounds = Bounds{};
    for (const Vertex& v : vertices) bounds.Encapsulate(v.position);
    ++version;
}

}  // namespace engine
