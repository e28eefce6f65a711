#include <cmath>

#include "platform/render/BendController.h"
#include "platform/render/ViewCulling.h"
#include "tests/platform/render/RenderFixture.h"

using namespace engine;

namespace {

// Centre of the pixels close to a colour, in pixels from the top-left.
struct Blob {
    Vector2 centre{0.0f};
    int pixels = 0;
};

Blob FindColour(const FrameImage& image, Color32 colour) {
    Blob blob;
    Vector2 sum(0.0f);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (std::abs(p[0] - colour.r) < 8 && std::abs(p[1] - colour.g) < 8 && std::abs(p[2] - colour.b) < 8) {
                sum += Vector2(x + 0.5f, y + 0.5f);
                ++blob.pixels;
            }
        }
    if (blob.pixels > 0) blob.centre = sum / static_cast<float>(blob.pixels);
    return blob;
}

}  // namespace

// The point a coin's flying symbol starts from must be where the player sees
// the coin, or the symbol jumps: the CPU mapping and the shader must agree.
TEST_F(RenderFixture, BendControllerPutsAMarkerWhereTheShaderDrewIt) {
    Camera& camera = MakeCamera(Vector3(0.0f, 4.0f, -6.0f), 12.0f);
    camera.backgroundColor = Color(0.1f, 0.1f, 0.3f, 1.0f);
    SceneObject& bendObject = SceneObject::Create("bend");
    BendController& bend = bendObject.AddComponent<BendController>(nullptr, 0.004f, -0.0015f);
    bendObject.GetTransform().localPosition = Vector3(0.0f, 0.0f, 2.0f);

    const auto grey = Material::Create("floor", Material::Shading::Lit, Color(0.5f, 0.5f, 0.5f, 1.0f));
    MakeObject(MeshBuilder::Plane(12.0f, 80.0f, 4, 80), grey, Vector3(0.0f, 0.0f, 40.0f));

    const Color32 red{255, 0, 0, 255};
    const auto unlitRed = Material::Create("marker", Material::Shading::Unlit, red.ToColor());
    const struct { Vector3 at; } markers[] = {{{1.5f, 0.5f, 24.0f}}, {{-2.0f, 1.0f, 14.0f}}, {{0.0f, 0.3f, 34.0f}}};
    for (const auto& marker : markers) {
        MeshRenderer& m = MakeObject(MeshBuilder::Sphere(0.12f, 12, 8), unlitRed, marker.at);
        const FrameImage image = Draw();
        const Blob blob = FindColour(image, red);
        ASSERT_GT(blob.pixels, 0) << "marker at z " << marker.at.z << " not drawn";

        const Vector3 predicted = bend.WorldToScreenPoint(camera, marker.at);
        EXPECT_NEAR(blob.centre.x, predicted.x, 1.0f) << "z " << marker.at.z;
        EXPECT_NEAR(blob.centre.y, predicted.y, 1.0f) << "z " << marker.at.z;
        // The bend must be visible at all, or agreeing proves nothing.
        const Vector3 flat = camera.WorldToScreenPoint(marker.at);
        EXPECT_GT(glm::distance(Vector2(flat), Vector2(predicted)), 10.0f);
        SceneObject::Destroy(m.Object());
    }
}

TEST(BendPoint, FallsWithTheSquareOfTheDistanceAlongZ) {
    const BendSettings bend{Vector3(3.0f, 1.0f, 10.0f), 0.01f, 0.002f};
    const struct { Vector3 in, out; } cases[] = {
        {{0, 0, 10}, {0, 0, 10}},              // at the origin's z nothing moves
        {{2, 5, 20}, {2.2f, 4.0f, 20}},        // 10 ahead: drop 1, shift 0.2
        {{-1, 0, 0}, {-0.8f, -1.0f, 0}},       // 10 behind bends the same way
        {{0, 0, 40}, {1.8f, -9.0f, 40}},
    };
    for (const auto& c : cases) {
        const Vector3 got = BendPoint(bend, c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-4f);
        EXPECT_NEAR(got.y, c.out.y, 1e-4f);
        EXPECT_NEAR(got.z, c.out.z, 1e-4f);
    }
}

TEST(BendBounds, HoldsEveryBentPointOfTheBox) {
    const BendSettings bend{Vector3(0.0f, 0.0f, 5.0f), 0.02f, -0.01f};
    const Bounds boxes[] = {
        {{-1, 0, 2}, {1, 2, 8}},     // spans the origin's z: its nearest point does not drop
        {{0, 0, 10}, {1, 1, 30}},    // wholly in front
        {{-3, -1, -20}, {0, 0, -2}},  // wholly behind
    };
    for (const Bounds& box : boxes) {
        const Bounds bent = BendBounds(bend, box);
        float lowestY = 1e9f, highestY = -1e9f;
        for (int i = 0; i <= 40; ++i) {
            const float z = box.min.z + (box.max.z - box.min.z) * static_cast<float>(i) / 40.0f;
            for (const Vector3 p : {Vector3(box.min.x, box.min.y, z), Vector3(box.max.x, box.max.y, z)}) {
                const Vector3 b = BendPoint(bend, p);
                EXPECT_GE(b.y, bent.min.y - 1e-4f);
                EXPECT_LE(b.y, bent.max.y + 1e-4f);
                EXPECT_GE(b.x, bent.min.x - 1e-4f);
                EXPECT_LE(b.x, bent.max.x + 1e-4f);
                lowestY = std::min(lowestY, b.y);
                highestY = std::max(highestY, b.y);
            }
        }
        // And it is tight: the extremes are reached.
        EXPECT_NEAR(bent.min.y, lowestY, 1e-3f);
        EXPECT_NEAR(bent.max.y, highestY, 1e-3f);
    }
}
