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
    // A rounded rectangle drawn as one quad, its corners cut by the pixel
    // stage: the point in the shape's own space from its centre (xy) and
    // the half size of its straight part (zw), both in object units.
    Vector4 shape{0.0f};
    float cornerRadius = 0.0f;  // object units; 0 for every other shape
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
    // A rectangle with corners rounded by radius (at most half its shorter
    // side), as one quad: on a software renderer many thin triangles round
    // the arcs cost far more than the pixels they cover. The quad reaches
    // margin (about a pixel, in object units) past the rectangle, texture
    // coordinates carried on, so that only the pixel stage's soft edge
    // shapes the outline, not the quad's own edge on top of it.
    void AddRoundedQuad(const Rect& rect, float radius, float margin, const Color& color, float u0 = 0, float v0 = 0,
                        float u1 = 1, float v1 = 1);
    // A fan around points[0]; uvs has one entry per point.
    void AddFan(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color);

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<UiBatch>& Batches() const { return batches; }

private:
    uint32_t AddVertex(Vector2 local, Vector2 uv, uint32_t color, Vector4 shape = Vector4(0.0f), float radius = 0.0f);
    void AddIndices(std::initializer_list<uint32_t> list);

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    Matrix4 matrix{1.0f};
    Vector4 clip{-1e7f, -1e7f, 1e7f, 1e7f};
    const UiTexture* texture = nullptr;
};

}  // namespace engine::ui
