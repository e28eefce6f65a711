#pragma once
// The triangles of a canvas for one frame, grouped into batches that share
// a texture. Graphics add their shapes in their own space; the mesh carries
// them to canvas space with the current matrix and tags them with the
// current clip rectangle, so a whole canvas is a handful of draw calls.
// Buffers are kept between frames: a steady frame allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/UiTypes.h"

namespace engine::ui {

struct UiVertex {
    Vector2 position;  // canvas units
    Vector2 uv;        // fractions; pixels for the glyph atlas (Sdf8 textures)
    uint32_t color;    // RGBA bytes, r in the lowest byte
    Vector4 clip;      // canvas-space rectangle: min x, min y, max x, max y
};

struct UiBatch {
    const UiTexture* texture;  // nullptr: plain colour
    uint32_t firstIndex;
    uint32_t indexCount;
};

uint32_t PackColor(const Color& color);

class UiMesh {
public:
    void Clear();

    // State for the shapes that follow.
    void SetMatrix(const Matrix4& objectToCanvas) { matrix = objectToCanvas; }
    void SetClip(const Rect& clipRect);
    void SetTexture(const UiTexture* texture);

    // A quad given by its lower-left and upper-right corners in object
    // space, with texture coordinates (u0, v0) at the top-left.
    void AddQuad(const Rect& rect, const Color& color, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    // A fan around points[0]; uvs has one entry per point.
    void AddFan(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color);

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<UiBatch>& Batches() const { return batches; }

private:
    uint32_t AddVertex(Vector2 local, Vector2 uv, uint32_t color);
    void AddIndices(std::initializer_list<uint32_t> list);

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    Matrix4 matrix{1.0f};
    Vector4 clip{-1e7f, -1e7f, 1e7f, 1e7f};
    const UiTexture* texture = nullptr;
};

}  // namespace engine::ui
