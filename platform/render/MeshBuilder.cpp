/*
 * Generates vertices and indices in code and hands back a shared mesh ready to draw. Grid-based
 * shapes give AddGrid a function from (u, v) to a position and a normal; box, pyramid and discs
 * place their corners themselves. Both ways go through AddVertex, which brings normals to unit
 * length, and AddTriangle, which settles the winding from them, so a generator must get its
 * normals right but not its vertex order. Combine instead copies finished meshes and keeps their
 * winding. Each builder ends in Finish, TracedSphere by way of Box, because the bounds are only
 * worked out there.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::MeshBuilder {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The normal may have any length but zero: Cone and Pyramid pass theirs unscaled and count on it
// being normalised here.
uint32_t AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mesh.vertices.push_back(Vertex{position, glm::normalize(normal), uv, Color32{255, 255, 255, 255}});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// Winds the triangle counter-clockwise seen from the side its vertex normals
// face, whatever order the generator produced it in.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const Vertex& va = mesh.vertices[a];
    const Vertex& vb = mesh.vertices[b];
    const Vertex& vc = mesh.vertices[c];
    const Vector3 faceNormal = glm::cross(vb.position - va.position, vc.position - va.position);
    const Vector3 vertexNormal = va.normal + vb.normal + vc.normal;
    // A negative dot product means a, b, c faces away from the normals; swapping two corners turns
    // it round. A triangle without area gives zero and goes in as it came, as happens at a cone's
    // tip.
    if (glm::dot(faceNormal, vertexNormal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must follow each other round the edge, in either direction, since a to c becomes the
// shared diagonal.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// A grid of (columns + 1) x (rows + 1) vertices at point(u, v) for u, v in
// 0..1, joined into quads; the shared loop of every round shape.
template <class PointAt>
void AddGrid(Mesh& mesh, int columns, int rows, PointAt pointAt) {
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    // Both loops include the last step, so a round shape's seam has two vertices in one place, one
    // with u = 0 and one with u = 1. With a single vertex there, the last quad would squeeze the
    // whole picture in backwards.
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vector2 uv(static_cast<float>(column) / columns, static_cast<float>(row) / rows);
            const auto [position, normal] = pointAt(uv.x, uv.y);
            AddVertex(mesh, position, normal, uv);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (uint32_t row = 0; row < static_cast<uint32_t>(rows); ++row) {
        for (uint32_t column = 0; column < static_cast<uint32_t>(columns); ++column) {
            // With 2 columns and 1 row the stride is 3, and the quad at column 1 joins vertices 1,
            // 2, 5 and 4.
            const uint32_t i = first + row * stride + column;
            AddQuad(mesh, i, i + 1, i + stride + 1, i + stride);
        }
    }
}

// A flat disc at height y facing normal.y's sign.
void AddDisc(Mesh& mesh, float radius, float y, float facing, int segments) {
    const uint32_t centre = AddVertex(mesh, Vector3(0, y, 0), Vector3(0, facing, 0), Vector2(0.5f));
    // The rim's last vertex lies on its first, so the fan below needs no wrap-around: with 3
    // segments the rim is centre + 1 to centre + 4, and the last triangle takes centre + 3 and
    // centre + 4.
    for (int i = 0; i <= segments; ++i) {
        const float angle = kTau * static_cast<float>(i) / segments;
        const Vector2 circle(std::cos(angle), std::sin(angle));
        AddVertex(mesh, Vector3(circle.x * radius, y, circle.y * radius), Vector3(0, facing, 0),
                  Vector2(0.5f) + circle * 0.5f);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) AddTriangle(mesh, centre, centre + 1 + i, centre + 2 + i);
}

MeshPtr Finish(MeshPtr mesh) {
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

MeshPtr Box(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>("box");
    const Vector3 half = size * 0.5f;
    // Each face: its normal and two edges whose cross product is that normal.
    struct Face { Vector3 normal, u, v; };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const uint32_t first = static_cast<uint32_t>(mesh->vertices.size());
        const Vector2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vector2& c : corners) {
            // Works on a cube from -1 to 1 and stretches it per axis. For size (2, 4, 6) the first
            // corner of the +x face is (1, -1, 1) times (1, 2, 3), which is (1, -2, 3). Corners
            // are not shared between faces, which keeps the edges sharp.
            const Vector3 p = (f.normal + f.u * c.x + f.v * c.y) * half;
            AddVertex(*mesh, p, f.normal, (c + 1.0f) * 0.5f);
        }
        AddQuad(*mesh, first, first + 1, first + 2, first + 3);
    }
    return Finish(mesh);
}

MeshPtr TracedSphere(float radius) {
    // The side is the ball's diameter, so the faces just touch it and the bounds from Box already
    // fit. The flag changes no vertices, so no second MarkChanged is needed.
    MeshPtr mesh = Box(Vector3(2.0f * radius));
    mesh->tracedSphere = true;
    return mesh;
}

MeshPtr Plane(float width, float depth, int segmentsX, int segmentsZ) {
    auto mesh = std::make_shared<Mesh>("plane");
    // AddGrid divides by both counts, so anything below 1 is raised to 1.
    AddGrid(*mesh, std::max(1, segmentsX), std::max(1, segmentsZ), [&](float u, float v) {
        return std::pair{Vector3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), Vector3(0, 1, 0)};
    });
    return Finish(mesh);
}

MeshPtr Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>("quad");
    // The grid's own order would face +z here; the -z normal makes AddTriangle swap it.
    AddGrid(*mesh, 1, 1, [&](float u, float v) {
        return std::pair{Vector3((u - 0.5f) * width, (v - 0.5f) * height, 0.0f), Vector3(0, 0, -1)};
    });
    return Finish(mesh);
}

MeshPtr Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>("sphere");
    // Fewer than 3 segments or 2 rings would enclose no volume: a single ring has only the two
    // poles.
    AddGrid(*mesh, std::max(3, segments), std::max(2, rings), [&](float u, float v) {
        const float longitude = u * kTau;
        // Runs from the bottom pole at v = 0 through the equator at 0.5 to the top at 1. Each pole
        // is a whole row of vertices in one place, so every column keeps its own u there.
        const float latitude = v * std::numbers::pi_v<float>;
        const Vector3 n(std::sin(latitude) * std::cos(longitude), -std::cos(latitude),
                        std::sin(latitude) * std::sin(longitude));
        return std::pair{n * radius, n};
    });
    return Finish(mesh);
}

MeshPtr Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>("cylinder");
    // Clamped once, before use, so that the side and both caps have the same corners and meet
    // without gaps.
    segments = std::max(3, segments);
    AddGrid(*mesh, segments, 1, [&](float u, float v) {
        const Vector3 n(std::cos(u * kTau), 0.0f, std::sin(u * kTau));
        return std::pair{Vector3(n.x * radius, (v - 0.5f) * height, n.z * radius), n};
    });
    // The caps bring their own rim vertices: sharing the side's would blend the two normals and
    // round off the edge.
    AddDisc(*mesh, radius, height * 0.5f, 1.0f, segments);
    AddDisc(*mesh, radius, -height * 0.5f, -1.0f, segments);
    return Finish(mesh);
}

MeshPtr Cone(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>("cone");
    segments = std::max(3, segments);
    // The side's normal leans up by the slope; the tip gets one vertex per
    // segment so that each keeps its own direction.
    AddGrid(*mesh, segments, 1, [&](float u, float v) {
        const Vector2 circle(std::cos(u * kTau), std::sin(u * kTau));
        // At right angles to the slope, which runs inwards by radius while rising by height. With
        // radius 3 and height 4 it becomes 0.8 outwards and 0.6 up. It does not depend on r, so it
        // holds at the tip too.
        const Vector3 n(circle.x * height, radius, circle.y * height);
        const float r = radius * (1.0f - v);
        return std::pair{Vector3(circle.x * r, (v - 0.5f) * height, circle.y * r), n};
    });
    AddDisc(*mesh, radius, -height * 0.5f, -1.0f, segments);
    return Finish(mesh);
}

MeshPtr Pyramid(float baseSize, float height) {
    auto mesh = std::make_shared<Mesh>("pyramid");
    const float h = baseSize * 0.5f;
    const Vector3 tip(0, height * 0.5f, 0);
    const Vector3 corners[] = {{-h, -height * 0.5f, -h}, {h, -height * 0.5f, -h},
                               {h, -height * 0.5f, h}, {-h, -height * 0.5f, h}};
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[(i + 1) % 4];
        Vector3 n = glm::cross(b - a, tip - a);
        // a + b points from the centre towards the base edge's middle, and down. For base 2 and
        // height 2 the first side has n = (0, -2, 4) and a + b = (0, -2, -2); their dot product is
        // -4, so n becomes (0, 2, -4), outwards and up.
        if (glm::dot(n, a + b) < 0.0f) n = -n;  // outwards
        const uint32_t ia = AddVertex(*mesh, a, n, Vector2(0, 0));
        const uint32_t ib = AddVertex(*mesh, b, n, Vector2(1, 0));
        const uint32_t it = AddVertex(*mesh, tip, n, Vector2(0.5f, 1));
        AddTriangle(*mesh, ia, ib, it);
    }
    const uint32_t first = static_cast<uint32_t>(mesh->vertices.size());
    for (const Vector3& c : corners) AddVertex(*mesh, c, Vector3(0, -1, 0), Vector2(c.x / baseSize + 0.5f, c.z / baseSize + 0.5f));
    AddQuad(*mesh, first, first + 1, first + 2, first + 3);
    return Finish(mesh);
}

MeshPtr Torus(float ringRadius, float tubeRadius, int ringSegments, int tubeSegments, float tubeArcDegrees) {
    auto mesh = std::make_shared<Mesh>("torus");
    const float arc = glm::radians(std::clamp(tubeArcDegrees, 1.0f, 360.0f));
    // A closed tube needs three sides to have an inside; an open arc can be a single strip.
    const int minimum = arc < kTau ? 1 : 3;
    AddGrid(*mesh, std::max(3, ringSegments), std::max(minimum, tubeSegments), [&](float u, float v) {
        const Vector2 ring(std::cos(u * kTau), std::sin(u * kTau));
        // Around the tube from its outer side, the arc centred there.
        const float tubeAngle = arc < kTau ? (v - 0.5f) * arc : v * kTau;
        const float tubeCos = std::cos(tubeAngle);
        const float tubeSin = std::sin(tubeAngle);
        const Vector3 n(ring.x * tubeCos, tubeSin, ring.y * tubeCos);
        const Vector3 centre(ring.x * ringRadius, 0.0f, ring.y * ringRadius);
        return std::pair{centre + n * tubeRadius, n};
    });
    return Finish(mesh);
}

MeshPtr Combine(const std::vector<MeshPart>& parts, std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        const uint32_t offset = static_cast<uint32_t>(mesh->vertices.size());
        // The inverse transpose keeps normals at right angles to their surface under uneven
        // scaling. The transform must have an inverse, so no axis may be scaled to zero.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        const Color tint = part.color.ToColor();
        // Each vertex is a copy, so the part's mesh stays as it was and may appear in several
        // parts.
        for (Vertex v : part.mesh->vertices) {
            v.position = Vector3(part.transform * Vector4(v.position, 1.0f));
            v.normal = glm::normalize(normalMatrix * v.normal);
            v.color = ToColor32(v.color.ToColor() * tint);
            mesh->vertices.push_back(v);
        }
        // A mirroring transform turns the winding inside out; put it back.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        // Indices left over after the last full triangle are dropped. The offset moves each index
        // past the earlier parts: after a box of 24 vertices, the next part's index 0 becomes 24.
        for (size_t i = 0; i + 2 < part.mesh->indices.size(); i += 3) {
            const uint32_t a = part.mesh->indices[i] + offset;
            const uint32_t b = part.mesh->indices[i + 1] + offset;
            const uint32_t c = part.mesh->indices[i + 2] + offset;
            if (mirrored)
                mesh->indices.insert(mesh->indices.end(), {a, c, b});
            else
                mesh->indices.insert(mesh->indices.end(), {a, b, c});
        }
    }
    return Finish(mesh);
}

}  // namespace engine::MeshBuilder
