// Smooth edges: with samples a pixel, a shape's edge is blended into what
// lies behind it instead of stepping from one colour to the other, and the
// finished frame still reaches the window for Present and for screenshots.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>

#include "tests/platform/render/SlantedSquareFixture.h"

using namespace engine;

class MultisampleTest : public SlantedSquareFixture {};

// The count can change while the game runs (a quality setting), in either
// direction, and a count beyond the context's is cut to what it offers.
TEST_F(MultisampleTest, SlantedEdgesAreBlendedOnlyWhenMultisampled) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    ASSERT_GE(most, 4) << "OpenGL ES 3.0 promises four samples";
    MakeSlantedSquare();
    const FrameImage plain = Draw();
    const int squarePixels = CountGreys(plain).white;
    ASSERT_GT(squarePixels, 1000) << "the square is not in the picture";

    struct Case {
        int requested;
        bool smooth;
    };
    const Case cases[] = {{0, false}, {4, true}, {1, false}, {4, true}, {0, false}, {64, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("samples asked for: " + std::to_string(c.requested));
        renderer->SetMultisampling(c.requested);
        const GreyTally edge = CountGreys(Draw());
        if (c.smooth) {
            EXPECT_GE(renderer->Multisampling(), std::min(c.requested, 4));
            EXPECT_LE(renderer->Multisampling(), most);
            // The square's outline is about 400 pixels long at this size.
            EXPECT_GT(edge.between, 200);
        } else {
            EXPECT_EQ(renderer->Multisampling(), 0);
            EXPECT_EQ(edge.between, 0);
        }
        // The same square either way: the resolve loses nothing of the frame.
        EXPECT_NEAR(edge.white, squarePixels, squarePixels / 20);
    }
}

// The UI draws in an overlay pass: it must land in the frame being
// multisampled, not in the window's framebuffer that the resolve overwrites.
TEST_F(MultisampleTest, OverlayPassesDrawIntoTheMultisampledFrame) {
    MakeSlantedSquare();
    renderer->SetMultisampling(4);
    renderer->AddOverlayPass([](int, int) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 40, 40);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    const FrameImage image = Draw();
    ASSERT_EQ(renderer->Multisampling(), 4);
    // Bottom-left corner of the screen: the last rows of the image.
    const Color32 corner = PixelAt(image, 10, image.height - 10);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(corner.r, 0);
    // The scissor the pass left does not clip the resolve.
    EXPECT_GT(CountGreys(image).white, 1000);
}

// The window's framebuffer has no alpha; a frame drawn with it would need a
// second full-screen copy to change format before it reaches the window.
// Either resolve: the blit, and the shader where the context has one.
TEST_F(MultisampleTest, TheResolveGoesStraightIntoTheWindow) {
    MakeSlantedSquare();
    for (const bool sampled : {false, true}) {
        renderer->AllowSampledResolve(sampled);
        for (const int samples : {4, 0, 4}) {
            SCOPED_TRACE("samples: " + std::to_string(samples) + (sampled ? ", sampled resolve" : ", blit"));
            renderer->SetMultisampling(samples);
            const GreyTally edge = CountGreys(Draw());
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            EXPECT_FALSE(renderer->ResolvesThroughCopy());
            if (!sampled) {
                EXPECT_FALSE(renderer->ResolvesBySampling());
            }
            if (samples > 0) {
                EXPECT_GT(edge.between, 200);
            }
        }
    }
}

// Where a shader can read the samples the renderer averages them itself
// (the driver's blit may cost a shader compile at every launch): the
// picture must be the blit's, each channel within rounding, at the full
// size and at a render scale below one alike.
TEST_F(MultisampleTest, TheSampledResolveDrawsWhatTheBlitDraws) {
    MakeSlantedSquare();
    renderer->SetMultisampling(4);
    for (const float scale : {1.0f, 0.75f}) {
        SCOPED_TRACE("render scale " + std::to_string(scale));
        renderer->SetRenderScale(scale);
        renderer->AllowSampledResolve(false);
        const FrameImage blitted = Draw();
        ASSERT_FALSE(renderer->ResolvesBySampling());
        renderer->AllowSampledResolve(true);
        const FrameImage sampled = Draw();
        if (!renderer->ResolvesBySampling()) GTEST_SKIP() << "this context cannot read multisampled textures";
        ASSERT_EQ(renderer->Multisampling(), 4);
        ASSERT_EQ(sampled.rgba.size(), blitted.rgba.size());
        int largest = 0;
        for (size_t i = 0; i < sampled.rgba.size(); ++i)
            largest = std::max(largest, std::abs(sampled.rgba[i] - blitted.rgba[i]));
        EXPECT_LE(largest, 1);
        EXPECT_GT(CountGreys(sampled).between, 200);
    }
}

// Frames of overlays alone (a loading screen) are drawn without a depth
// buffer; the first camera after them must still have one: the nearer of
// two squares hides the farther, which is drawn after it.
TEST_F(MultisampleTest, TheFirstCameraAfterFramesWithoutOneStillHasADepthBuffer) {
    renderer->SetMultisampling(4);
    Draw();
    Draw();
    ASSERT_EQ(renderer->Multisampling(), 4);
    Camera& camera = MakeCamera(Vector3(0.0f, 0.0f, -6.0f));
    camera.backgroundColor = Color(0, 0, 0, 1);
    const auto red = Material::Create("red", Material::Shading::Unlit, Color(1.0f, 0.0f, 0.0f, 1.0f));
    const auto green = Material::Create("green", Material::Shading::Unlit, Color(0.0f, 1.0f, 0.0f, 1.0f));
    MakeObject(MeshBuilder::Quad(2.0f, 2.0f), red, Vector3(0.0f, 0.0f, 0.0f));
    MakeObject(MeshBuilder::Quad(4.0f, 4.0f), green, Vector3(0.0f, 0.0f, 2.0f));
    const FrameImage image = Draw();
    ASSERT_EQ(renderer->Multisampling(), 4);
    const Color32 centre = PixelAt(image, image.width / 2, image.height / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    // The farther square shows around the nearer one.
    const Color32 beside = PixelAt(image, image.width * 5 / 6, image.height / 2);
    EXPECT_EQ(beside.g, 255);
}

// A screenshot is read from the window's framebuffer after the resolve.
TEST_F(MultisampleTest, ScreenshotsReadTheResolvedFrame) {
    MakeSlantedSquare();
    renderer->SetMultisampling(4);
    renderer->RenderFrame();
    FrameImage image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(CountGreys(image).between, 200);
    EXPECT_EQ(PixelAt(image, image.width / 2, image.height / 2).g, 255);
}
