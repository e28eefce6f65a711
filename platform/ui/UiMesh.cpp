/*
 * Turns quads, rounded quads and fans into vertices and indices. The matrix and clip in force are
 * baked into each vertex as it is added, while the texture only decides which batch the indices
 * join. Each shape therefore adds its vertices first, then passes the numbers it got back on as
 * triangles. Clear empties the buffers and also resets that state.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Clamping keeps an out-of-range channel from spilling into its neighbour's bits. (1, 0.5, 0, 1)
// becomes the bytes 255, 128, 0, 255, which is 0xFF0080FF.
uint32_t PackColor(const Color& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    matrix = Matrix4(1.0f);
    clip = {-1e7f, -1e7f, 1e7f, 1e7f};
    texture = nullptr;
}

void UiMesh::SetClip(const Rect& r) { clip = {r.x, r.y, r.x + r.width, r.y + r.height}; }

void UiMesh::SetTexture(const UiTexture* t) { texture = t; }

uint32_t UiMesh::AddVertex(Vector2 local, Vector2 uv, uint32_t color, Vector4 shape, float radius) {
    const Vector4 p = matrix * Vector4(local, 0.0f, 1.0f);
    vertices.push_back({Vector2(p), uv, color, clip, shape, radius});
    return static_cast<uint32_t>(vertices.size() - 1);
}

// Only the last batch is compared, so textures A, B, A make three batches and shapes keep the
// order they were added in.
void UiMesh::AddIndices(std::initializer_list<uint32_t> list) {
    // A new texture starts a new batch; the same one extends the last.
    if (batches.empty() || batches.back().texture != texture)
        batches.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    indices.insert(indices.end(), list);
    batches.back().indexCount += static_cast<uint32_t>(list.size());
}

void UiMesh::AddQuad(const Rect& r, const Color& color, float u0, float v0, float u1, float v1) {
    if (color.a <= 0.0f || r.width == 0.0f || r.height == 0.0f) return;
    const uint32_t c = PackColor(color);
    // The bottom edge takes v1 because y runs up while v runs down. A negative width or height
    // gets past the check above and mirrors the quad.
    const uint32_t a = AddVertex({r.x, r.y}, {u0, v1}, c);
    const uint32_t b = AddVertex({r.x + r.width, r.y}, {u1, v1}, c);
    const uint32_t d = AddVertex({r.x + r.width, r.y + r.height}, {u1, v0}, c);
    const uint32_t e = AddVertex({r.x, r.y + r.height}, {u0, v0}, c);
    AddIndices({a, b, d, a, d, e});
}

void UiMesh::AddRoundedQuad(const Rect& r, float radius, float margin, const Color& color, float u0, float v0,
                            float u1, float v1) {
    if (color.a <= 0.0f || r.width == 0.0f || r.height == 0.0f) return;
    const float halfWidth = std::abs(r.width) * 0.5f, halfHeight = std::abs(r.height) * 0.5f;
    // A 100 by 40 rectangle asked for radius 30 gets 20, which leaves a straight part of half size
    // 30 by 0.
    radius = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    const Vector2 straight(halfWidth - radius, halfHeight - radius);
    const Vector2 center(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const uint32_t c = PackColor(color);
    // The grown quad's corners by their place in the rectangle (0 to 1 on
    // each axis, past it in the margin); the texture coordinates follow,
    // v running from v1 at the bottom to v0 at the top.
    const float left = -margin / std::abs(r.width), right = 1.0f + margin / std::abs(r.width);
    // A height of 50 with a margin of 1 gives -0.02 and 1.02. Dividing by the absolute size makes
    // a negative height grow outwards too.
    const float bottom = -margin / std::abs(r.height), top = 1.0f + margin / std::abs(r.height);
    const auto corner = [&](float fx, float fy) {
        const Vector2 p(r.x + r.width * fx, r.y + r.height * fy);
        const Vector2 uv(u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy);
        return AddVertex(p, uv, c, Vector4(p.x - center.x, p.y - center.y, straight.x, straight.y), radius);
    };
    const uint32_t a = corner(left, bottom);
    const uint32_t b = corner(right, bottom);
    const uint32_t d = corner(right, top);
    const uint32_t e = corner(left, top);
    AddIndices({a, b, d, a, d, e});
}

// Five points give five vertices and three triangles, all sharing points[0]. Fewer than three
// points, or a uvs count that differs, draws nothing.
void UiMesh::AddFan(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color) {
    if (color.a <= 0.0f || points.size() < 3 || uvs.size() != points.size()) return;
    const uint32_t c = PackColor(color);
    const uint32_t center = AddVertex(points[0], uvs[0], c);
    uint32_t previous = AddVertex(points[1], uvs[1], c);
    for (size_t i = 2; i < points.size(); ++i) {
        const uint32_t next = AddVertex(points[i], uvs[i], c);
        AddIndices({center, previous, next});
        previous = next;
    }
}

}  // namespace engine::ui
