// A traced sphere is a box whose pixels draw the ball it holds. It must look
// like a finely made mesh ball: the same outline and light, the same depth
// where other shapes cross it, and with samples a smoothed outline that
// leaves the frame opaque.
#include <cstdlib>
#include <utility>

#include "tests/platform/render/RenderFixture.h"

using namespace engine;

namespace {

const Color kSky(0.0f, 0.0f, 0.0f, 1.0f);

struct BallTally {
    int pixels = 0;   // anything but the background
    int between = 0;  // neither background nor the ball's inside: the outline blended
    int seeThrough = 0;
};

BallTally Tally(const FrameImage& image) {
    BallTally t;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const int red = image.rgba[i];
        if (red > 0) ++t.pixels;
        if (red > 10 && red < 60) ++t.between;
        if (image.rgba[i + 3] != 255) ++t.seeThrough;
    }
    return t;
}

}  // namespace

class TracedSphereTest : public RenderFixture {
protected:
    Camera& MakeScene() {
        Camera& camera = MakeCamera(Vector3(0.0f, 0.0f, -6.0f));
        camera.backgroundColor = kSky;
        return camera;
    }
    MeshRenderer& MakeBall(const MeshPtr& mesh, const MaterialPtr& material) {
        MeshRenderer& ball = MakeObject(mesh, material, Vector3(0.3f, -0.2f, 0.0f));
        ball.GetTransform().localScale = Vector3(1.5f);
        return ball;
    }
};

// Against a ball of 96 by 64 segments, lit and unlit, with and without
// samples: the outline covers the same pixels and the light is the same.
TEST_F(TracedSphereTest, LooksLikeAFineMeshBall) {
    MakeScene();
    const MeshPtr fine = MeshBuilder::Sphere(0.5f, 96, 64);
    const MeshPtr traced = MeshBuilder::TracedSphere(0.5f);
    ASSERT_TRUE(traced->tracedSphere);
    EXPECT_EQ(traced->TriangleCount(), 12u);
    struct Case {
        Material::Shading shading;
        int samples;
    };
    const Case cases[] = {{Material::Shading::Lit, 0}, {Material::Shading::Lit, 4}, {Material::Shading::Unlit, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shading == Material::Shading::Lit ? "lit" : "unlit") + ", samples " +
                     std::to_string(c.samples));
        renderer->SetMultisampling(c.samples);
        const auto white = Material::Create("ball", c.shading, Color(0.9f, 0.8f, 0.7f, 1.0f));
        MeshRenderer& ball = MakeBall(fine, white);
        const FrameImage meshImage = Draw();
        ball.mesh = traced;
        const FrameImage tracedImage = Draw();
        const BallTally a = Tally(meshImage), b = Tally(tracedImage);
        ASSERT_GT(a.pixels, 20000);
        EXPECT_NEAR(b.pixels, a.pixels, a.pixels / 100);
        // Light and colour agree wherever both have the whole pixel.
        const auto whole = [](const FrameImage& image, int x, int y) {
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (PixelAt(image, x + dx, y + dy).r < 100) return false;
            return true;
        };
        int compared = 0, far = 0;
        for (int y = 1; y + 1 < meshImage.height; ++y)
            for (int x = 1; x + 1 < meshImage.width; ++x) {
                if (!whole(meshImage, x, y) || !whole(tracedImage, x, y)) continue;
                ++compared;
                const Color32 m = PixelAt(meshImage, x, y), t = PixelAt(tracedImage, x, y);
                if (std::abs(m.r - t.r) > 3 || std::abs(m.g - t.g) > 3 || std::abs(m.b - t.b) > 3) ++far;
            }
        EXPECT_GT(compared, a.pixels * 9 / 10);
        EXPECT_LT(far, compared / 200) << "of " << compared << " pixels";
        SceneObject::Destroy(ball.Object());
    }
}

// A square standing in the ball, 0.6 of its radius in front of its centre:
// the ball shows in the middle, where its surface is nearer, and the square
// near its outline, where the ball curves away behind it. The box's own faces
// would be in front everywhere.
TEST_F(TracedSphereTest, OtherShapesCrossTheBallWhereItsSurfaceIs) {
    MakeScene();
    renderer->SetMultisampling(4);
    const auto red = Material::Create("ball", Material::Shading::Unlit, Color(1.0f, 0.0f, 0.0f, 1.0f));
    const auto green = Material::Create("square", Material::Shading::Unlit, Color(0.0f, 1.0f, 0.0f, 1.0f));
    MakeObject(MeshBuilder::TracedSphere(1.0f), red, Vector3(0.0f));
    MakeObject(MeshBuilder::Quad(2.5f, 2.5f), green, Vector3(0.0f, 0.0f, -0.6f));
    const FrameImage image = Draw();
    const Camera& camera = *Camera::Main();
    const auto colourAt = [&](const Vector3& p) {
        const Vector3 s = camera.WorldToScreenPoint(p);
        return PixelAt(image, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_EQ(colourAt(Vector3(0.0f)).r, 255);
    EXPECT_EQ(colourAt(Vector3(0.2f, 0.3f, 0.0f)).r, 255);
    for (const Vector3& rim : {Vector3(0.95f, 0.0f, 0.0f), Vector3(0.0f, -0.95f, 0.0f), Vector3(-0.67f, 0.67f, 0.0f)}) {
        const Color32 p = colourAt(rim);
        EXPECT_EQ(p.g, 255) << "at " << rim.x << ", " << rim.y;
        EXPECT_EQ(p.r, 0);
    }
}

// With four samples the outline's pixels are shared between the ball and
// what lies behind it; without samples they are one or the other. The
// frame's alpha stays whole either way (screenshots are saved with it).
TEST_F(TracedSphereTest, TheOutlineIsSmoothedBySamplesAndTheFrameStaysOpaque) {
    MakeScene();
    const auto red = Material::Create("ball", Material::Shading::Unlit, Color(0.28f, 0.0f, 0.0f, 1.0f));
    MakeBall(MeshBuilder::TracedSphere(0.5f), red);
    for (const int samples : {0, 4}) {
        SCOPED_TRACE("samples " + std::to_string(samples));
        renderer->SetMultisampling(samples);
        const BallTally t = Tally(Draw());
        EXPECT_EQ(t.seeThrough, 0);
        if (samples == 0)
            EXPECT_EQ(t.between, 0);
        else
            EXPECT_GT(t.between, 300) << "an outline of about 1,300 pixels";
    }
}
