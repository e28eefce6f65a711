#pragma once
// Triangles in a mesh's own space, kept on the CPU; the renderer uploads
// them when first drawn and again after MarkChanged. Triangles wind
// counter-clockwise seen from the side their normals face. Meshes are shared
// between renderers through shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace engine {

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
    Color32 color{255, 255, 255, 255};
};

// Vertex colours are stored as bytes: clamped to 0..1, then rounded.
Color32 ToColor32(const Color& c);

class Mesh {
public:
    explicit Mesh(std::string name = {});

    const std::string& Name() const { return name; }
    // Unique for the life of the process; the renderer sorts and caches by it.
    uint64_t Id() const { return id; }
    // Rises with every MarkChanged.
    uint32_t Version() const { return version; }

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // A box standing for the ball it holds (MeshBuilder::TracedSphere): the
    // renderer draws the ball in the box's pixels.
    bool tracedSphere = false;

    size_t TriangleCount() const { return indices.size() / 3; }
    const Bounds& GetBounds() const { return bounds; }
    // After editing vertices or indices: new bounds, and a new upload.
    void MarkChanged();

private:
    std::string name;
    uint64_t id;
    uint32_t version = 0;
    Bounds bounds;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
