/*
 * Checks generated meshes for triangle winding, size, centring and counts, and the bounds of a
 * transformed box, without a window or renderer. ExpectOutwardTriangles serves both the single
 * shapes and the combined mesh: it compares each triangle with its own vertex normals and not with
 * a common centre, so it also works for separate parts in one mesh.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/MeshBuilder.h"

using namespace engine;

namespace {

// Every triangle of a closed convex shape must face away from its centre,
// and agree with the normals its vertices carry (the lighting uses those).
void ExpectOutwardTriangles(const Mesh& mesh, const std::string& name) {
    ASSERT_FALSE(mesh.indices.empty()) << name;
    // Keeps the reads at i + 1 and i + 2 inside the indices. A failed ASSERT leaves this helper
    // but not the test that called it.
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    int inward = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise: (0,0,0),
        // (1,0,0), (0,1,0) give (0,0,1). Only the sign of its dot product with the normals
        // matters, so their sum is not normalised.
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle with no area has no direction, and its dot product of about 0 would count as
        // inward.
        if (glm::length(face) < 1e-7f) continue;  // the poles of a sphere
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << name;
}

}  // namespace

TEST(MeshBuilder, ShapesWindOutwardsAndFitTheirSize) {
    // size is the full extent on each axis: the torus with radii 1 and 0.25 is 2 * (1 + 0.25) =
    // 2.5 across and 2 * 0.25 = 0.5 high.
    const struct {
        std::string name;
        MeshPtr mesh;
        Vector3 size;
    } shapes[] = {
        {"box", MeshBuilder::Box(Vector3(1.0f, 2.0f, 3.0f)), {1, 2, 3}},
        {"plane", MeshBuilder::Plane(4.0f, 10.0f, 2, 20), {4, 0, 10}},
        {"quad", MeshBuilder::Quad(2.0f, 1.0f), {2, 1, 0}},
        {"sphere", MeshBuilder::Sphere(0.5f, 16, 8), {1, 1, 1}},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.0f, 12), {1, 2, 1}},
        {"cone", MeshBuilder::Cone(1.0f, 2.0f, 12), {2, 2, 2}},
        {"pyramid", MeshBuilder::Pyramid(2.0f, 1.0f), {2, 1, 2}},
        {"torus", MeshBuilder::Torus(1.0f, 0.25f, 16, 8), {2.5f, 0.5f, 2.5f}},
    };
    for (const auto& s : shapes) {
        ExpectOutwardTriangles(*s.mesh, s.name);
        const Vector3 size = s.mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, s.size.x, 1e-3f) << s.name;
        EXPECT_NEAR(size.y, s.size.y, 1e-3f) << s.name;
        EXPECT_NEAR(size.z, s.size.z, 1e-3f) << s.name;
        EXPECT_NEAR(glm::length(s.mesh->GetBounds().Center()), 0.0f, 1e-3f) << s.name << " is centred";
    }
}

// The curved world moves vertices: a long floor needs rows along z.
TEST(MeshBuilder, PlaneHasTheRowsItWasAskedFor) {
    const MeshPtr plane = MeshBuilder::Plane(6.0f, 100.0f, 1, 50);
    // One column and 50 rows of cells need 2 by 51 vertices and 1 * 50 * 2 = 100 triangles.
    EXPECT_EQ(plane->vertices.size(), 2u * 51u);
    EXPECT_EQ(plane->TriangleCount(), 100u);
}

TEST(MeshBuilder, CompositeKeepsItsPartsPlacedTintedAndOutward) {
    const MeshPtr box = MeshBuilder::Box(Vector3(1.0f));
    const Matrix4 left = glm::translate(Matrix4(1.0f), Vector3(-2.0f, 0.0f, 0.0f));
    // A mirrored part must not come out inside out.
    const Matrix4 mirrored = glm::scale(glm::translate(Matrix4(1.0f), Vector3(2.0f, 0.0f, 0.0f)), Vector3(-1, 1, 1));
    // Scaling x by -1 reverses the winding, so Combine has to turn those triangles round. The
    // scale acts before the shift, which puts the mirrored part at x 1.5 to 2.5.
    const MeshPtr both = MeshBuilder::Combine({{box, left, {255, 0, 0, 255}}, {box, mirrored, {0, 0, 255, 255}}});
    EXPECT_EQ(both->vertices.size(), 2 * box->vertices.size());
    EXPECT_EQ(both->indices.size(), 2 * box->indices.size());
    EXPECT_NEAR(both->GetBounds().min.x, -2.5f, 1e-5f);
    EXPECT_NEAR(both->GetBounds().max.x, 2.5f, 1e-5f);
    // Parts keep their order, so the first vertex has the first part's tint and the last vertex
    // the second's.
    EXPECT_EQ(both->vertices.front().color.r, 255);
    EXPECT_EQ(both->vertices.back().color.b, 255);
    EXPECT_EQ(both->vertices.back().color.r, 0);
    ExpectOutwardTriangles(*both, "composite");
}

TEST(Bounds, TransformedHoldsTheRotatedBox) {
    const Bounds unit{Vector3(-0.5f), Vector3(0.5f)};
    // The rotation acts before the shift, about the box's own centre, so the centre lands at x =
    // 10. Turned 45 degrees about y, the unit square spans its diagonal, sqrt(2), in x.
    const Matrix4 m = glm::rotate(glm::translate(Matrix4(1.0f), Vector3(10, 0, 0)), glm::radians(45.0f), Vector3(0, 1, 0));
    const Bounds out = unit.Transformed(m);
    EXPECT_NEAR(out.max.x - out.min.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(out.Center().x, 10.0f, 1e-4f);
    EXPECT_NEAR(out.max.y - out.min.y, 1.0f, 1e-4f);
}
