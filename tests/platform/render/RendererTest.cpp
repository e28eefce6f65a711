#include <GLES3/gl3.h>

#include <cstdio>
#include <filesystem>

#include "platform/render/BendController.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Screenshot.h"
#include "tests/platform/render/RenderFixture.h"

using namespace engine;

namespace {

// The tolerance applies to each channel on its own and absorbs rounding in blending and colour
// conversion. Alpha is not compared, so the fourth number of the expected colours below has no
// effect.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace

// A level's track is hundreds of rows of the same pieces; each pair of mesh
// and material must cost one draw, not one per object.
TEST_F(RenderFixture, ObjectsSharingMeshAndMaterialAreDrawnTogether) {
    Camera& camera = MakeCamera(Vector3(0.0f, 3.0f, -20.0f), 10.0f);
    // The rows reach z = 659 and the camera stands at -20, so the far plane must lie beyond about
    // 680 or the last rows would be culled and the instance count would fall short.
    camera.farClip = 2000.0f;
    const auto wall = MeshBuilder::Box(Vector3(1.0f, 1.0f, 0.5f));
    const auto coin = MeshBuilder::Torus(0.3f, 0.08f, 16, 6);
    const auto wallMaterial = Material::Create("wall", Material::Shading::Lit, Color(0.8f, 0.2f, 0.2f, 1.0f));
    const auto coinMaterial = Material::Create("coin", Material::Shading::Lit, Color(1.0f, 0.8f, 0.1f, 1.0f));
    // Shares the wall mesh but not its material, so it makes a third pair and needs a draw of its
    // own.
    const auto glass = Material::Create("glass", Material::Shading::Unlit, Color(0.2f, 0.9f, 1.0f, 0.5f),
                                        Material::Blend::Alpha);
    for (int row = 0; row < 660; ++row) {
        for (int piece = 0; piece < 3; ++piece)
            MakeObject(wall, wallMaterial, Vector3(-3.0f + 3.0f * piece, 0.5f, static_cast<float>(row)));
        // Rows 0, 4, ... 656 get a coin: 165 of them.
        if (row % 4 == 0) MakeObject(coin, coinMaterial, Vector3(0.0f, 0.5f, row + 0.5f));
    }
    // Blended objects are sorted far to near; the ones of a kind still
    // share a draw while nothing else lies between them.
    for (int i = 0; i < 10; ++i) MakeObject(wall, glass, Vector3(1.5f, 0.5f, 5.0f + i));

    Draw();
    const RenderStats& stats = renderer->LastFrameStats();
    // One draw each for wall, coin and glass.
    EXPECT_EQ(stats.drawCalls, 3);
    // 1980 walls, 165 coins and 10 panes make 2155. The exact count also shows that no object was
    // culled, so the low number of draws does not come from missing objects.
    EXPECT_EQ(stats.instances, 660 * 3 + 165 + 10);
}

// The winding of the built meshes and the culling agree: a box is seen from
// outside, a plane from above, and nothing shows through from behind.
TEST_F(RenderFixture, FrontFacesAreDrawnAndBackFacesCulled) {
    Camera& camera = MakeCamera(Vector3(0.0f, 0.0f, -5.0f));
    // Black differs from the green box, so the centre pixel tells whether a face was drawn there.
    camera.backgroundColor = Color(0, 0, 0, 1);
    const auto green = Material::Create("green", Material::Shading::Unlit, Color(0, 1, 0, 1));
    MakeObject(MeshBuilder::Box(Vector3(1.0f)), green, Vector3(0.0f));
    FrameImage image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, image.width / 2, image.height / 2), {0, 255, 0, 255}));

    // From inside the box every face turns its back: nothing is drawn.
    camera.GetTransform().localPosition = Vector3(0.0f);
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, image.width / 2, image.height / 2), {0, 0, 0, 255}))
        << Describe(PixelAt(image, image.width / 2, image.height / 2));
}

TEST_F(RenderFixture, FogBlendsFarObjectsIntoItsColour) {
    Camera& camera = MakeCamera(Vector3(0.0f, 0.0f, 0.0f));
    camera.backgroundColor = Color(0, 0, 0, 1);
    // Fog starts at distance 10 and is complete at 30.
    camera.fog = Fog{true, Color(0.0f, 0.0f, 1.0f, 1.0f), 10.0f, 30.0f};
    const auto white = Material::Create("white", Material::Shading::Unlit, Color(1.0f));
    // The box is one unit deep, so its front face is at 4.5, short of the fog's start.
    MeshRenderer& box = MakeObject(MeshBuilder::Box(Vector3(1.0f)), white, Vector3(0.0f, 0.0f, 5.0f));
    const int cx = Application::ScreenWidth() / 2, cy = Application::ScreenHeight() / 2;

    EXPECT_TRUE(Near(PixelAt(Draw(), cx, cy), {255, 255, 255, 255})) << "before the fog starts";
    box.GetTransform().localPosition.z = 20.5f;  // front face at 20: half way
    const Color32 half = PixelAt(Draw(), cx, cy);
    // (20 - 10) / (30 - 10) = 0.5, so white and blue mix evenly: red and green drop to about 128,
    // while blue is 255 in both colours and stays.
    EXPECT_TRUE(Near(half, {128, 128, 255, 255}, 4)) << Describe(half);
    // The front face is now at 39.5, beyond 30, so nothing of the white is left.
    box.GetTransform().localPosition.z = 40.0f;
    EXPECT_TRUE(Near(PixelAt(Draw(), cx, cy), {0, 0, 255, 255})) << "past the fog's end";
}

// A material without a picture has its colour, light and fog worked out per
// vertex, one with a picture per pixel; on the same surfaces a white picture
// must change nothing. A lit sphere across the fog's band, seen whole, has
// light and fog changing together over its triangles.
TEST_F(RenderFixture, PlainMaterialsLookLikeTheSameMaterialWithAWhitePicture) {
    struct Case {
        const char* what;
        Material::Shading shading;
        Material::Blend blend;
        float alpha, distance;
    };
    const Case cases[] = {
        {"lit, before the fog", Material::Shading::Lit, Material::Blend::Opaque, 1.0f, 6.0f},
        {"lit, in the fog", Material::Shading::Lit, Material::Blend::Opaque, 1.0f, 18.0f},
        {"unlit, in the fog", Material::Shading::Unlit, Material::Blend::Opaque, 1.0f, 18.0f},
        {"lit, half see-through, in the fog", Material::Shading::Lit, Material::Blend::Alpha, 0.5f, 18.0f},
        {"unlit, added light, in the fog", Material::Shading::Unlit, Material::Blend::Additive, 0.7f, 18.0f},
    };
    const Color sky(0.1f, 0.1f, 0.3f, 1.0f);
    auto white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "white");
    white->filter = Texture::Filter::Nearest;
    white->mipmaps = false;
    Camera& camera = MakeCamera(Vector3(0.0f));
    camera.backgroundColor = sky;
    camera.fog = Fog{true, Color(0.9f, 0.6f, 0.2f, 1.0f), 10.0f, 30.0f};
    const auto sphere = MeshBuilder::Sphere(3.0f, 24, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto material = Material::Create("paint", c.shading, Color(0.9f, 0.3f, 0.5f, c.alpha), c.blend);
        MeshRenderer& ball = MakeObject(sphere, material, Vector3(0.0f, 0.0f, c.distance));
        const FrameImage plain = Draw();
        material->texture = white;
        const FrameImage pictured = Draw();
        const int cx = plain.width / 2, cy = plain.height / 2;
        const Color32 background = PixelAt(plain, 2, 2);
        for (const int dx : {-60, -20, 0, 20, 60}) {
            for (const int dy : {-60, 0, 60}) {
                const Color32 a = PixelAt(plain, cx + dx, cy + dy), b = PixelAt(pictured, cx + dx, cy + dy);
                EXPECT_FALSE(Near(a, background, 1)) << "the ball is drawn at " << dx << "," << dy;
                EXPECT_TRUE(Near(a, b, 2)) << dx << "," << dy << ": " << Describe(a) << " plain, " << Describe(b)
                                           << " with the picture";
            }
        }
        ball.Object().SetActive(false);
    }
}

// The laser scrolls its picture through the material's texture offset.
TEST_F(RenderFixture, TextureOffsetMovesThePicture) {
    Camera& camera = MakeCamera(Vector3(0.0f, 0.0f, -1.0f));
    camera.fieldOfView = 30.0f;
    // Top half red, bottom half blue.
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto texture = std::make_shared<Texture>(2, 2, pixels, "halves");
    // Nearest filtering without mipmaps keeps the two colours unmixed. With smoothing, the sample
    // could be a blend of both and fail the check for pure red or blue.
    texture->filter = Texture::Filter::Nearest;
    texture->mipmaps = false;
    const auto material = Material::Create("beam", Material::Shading::Unlit, Color(1.0f));
    material->texture = texture;
    MakeObject(MeshBuilder::Quad(4.0f, 4.0f), material, Vector3(0.0f));
    const int cx = Application::ScreenWidth() / 2;
    // Sampled away from the centre, because that is where the two halves meet.
    const int above = Application::ScreenHeight() / 2 - 100;

    const Color32 before = PixelAt(Draw(), cx, above);
    // Half the texture's height: the sample moves from one half into the other.
    material->textureOffset.y = 0.5f;
    const Color32 after = PixelAt(Draw(), cx, above);
    EXPECT_FALSE(Near(before, after)) << Describe(before) << " stayed";
    // Either colour is accepted, so the test does not fix which way up the texture lies; it only
    // asks for a pure colour that changes with the offset.
    EXPECT_TRUE(Near(before, {255, 0, 0, 255}) || Near(before, {0, 0, 255, 255})) << Describe(before);
}

// The UI draws between the game camera and the camera that shows 3D
// objects inside the UI.
TEST_F(RenderFixture, OverlayPassesDrawBetweenCamerasByOrder) {
    Camera& game = MakeCamera(Vector3(0.0f, 0.0f, -5.0f));
    game.backgroundColor = Color(1, 0, 0, 1);
    constexpr int kUiLayer = 5;
    Camera& ui = MakeCameraOver(game, Vector3(100.0f, 0.0f, -5.0f), kUiLayer);
    ui.bend = false;
    const auto blue = Material::Create("blue", Material::Shading::Unlit, Color(0, 0, 1, 1));
    MakeObject(MeshBuilder::Box(Vector3(1.0f)), blue, Vector3(100.0f, 0.0f, 0.0f), kUiLayer);

    std::vector<std::pair<int, int>> calls;
    renderer->AddOverlayPass([&](int w, int h) {
        calls.emplace_back(w, h);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    const FrameImage image = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::pair(image.width, image.height));
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), {0, 255, 0, 255})) << "the pass paints over the game camera";
    EXPECT_TRUE(Near(PixelAt(image, image.width / 2, image.height / 2), {0, 0, 255, 255}))
        << "the UI camera draws over the pass";
}

// Starting the driver on the frame right after its clear, and on the
// resolve without invalidating the samples, changes when the work is done,
// never the picture: cameras that clear colour or only depth, an overlay
// pass between them, with and without samples, and a second flushed frame
// drawn over the samples the first left.
TEST_F(RenderFixture, FlushingEarlyDrawsTheSamePicture) {
    Camera& game = MakeCamera(Vector3(0.0f, 1.0f, -5.0f));
    game.backgroundColor = Color(0.2f, 0.4f, 0.8f, 1);
    constexpr int kSecondLayer = 5;
    MakeCameraOver(game, Vector3(0.0f, 0.0f, -4.0f), kSecondLayer);
    const auto lit = Material::Create("lit", Material::Shading::Lit, Color(0.9f, 0.6f, 0.3f, 1));
    MakeObject(MeshBuilder::Box(Vector3(1.5f)), lit, Vector3(0.3f, 0.0f, 0.0f)).GetTransform().SetLocalEulerAngles(
        Vector3(20.0f, 35.0f, 0.0f));
    MakeObject(MeshBuilder::Sphere(0.4f, 12, 8), lit, Vector3(-0.8f, -0.5f, 0.0f), kSecondLayer);
    renderer->AddOverlayPass([](int, int) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(4, 4, 30, 20);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    for (const int samples : {0, 4}) {
        SCOPED_TRACE("samples: " + std::to_string(samples));
        renderer->SetMultisampling(samples);
        renderer->FlushEarly(false);
        const FrameImage together = Draw();
        renderer->FlushEarly(true);
        Draw();
        const FrameImage flushed = Draw();
        ASSERT_EQ(flushed.rgba.size(), together.rgba.size());
        EXPECT_TRUE(flushed.rgba == together.rgba);
        EXPECT_TRUE(Near(PixelAt(flushed, 10, flushed.height - 10), {0, 255, 0, 255})) << "the overlay is drawn";
    }
}

// Only a rasteriser that waits for a flush is flushed early by default.
TEST_F(RenderFixture, TheDriverDecidesWhetherToFlushEarly) {
    const struct {
        const char* glRenderer;
        bool flushes;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"llvmpipe", true},
        {"softpipe", false},
        {"Mali-G78", false},
        {"Adreno (TM) 650", false},
        {"Apple A15 GPU", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Renderer::RastersOnlyAtFlush(c.glRenderer), c.flushes) << c.glRenderer;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(renderer->FlushesEarly(), Renderer::RastersOnlyAtFlush(name)) << name;
}

TEST_F(RenderFixture, OverlayPassCanRemoveItselfWhileDrawing) {
    int calls = 0;
    // Declared before the callback, which captures it by reference: the id is assigned when
    // AddOverlayPass returns, and read only later, during the draw.
    Renderer::OverlayPassId id = 0;
    id = renderer->AddOverlayPass([&](int, int) {
        ++calls;
        // The list of passes changes while the renderer is going through it, and the running
        // callback is the one removed.
        renderer->RemoveOverlayPass(id);
    });
    Draw();
    Draw();
    EXPECT_EQ(calls, 1);
}

TEST_F(RenderFixture, ScreenshotIsWrittenAsPng) {
    Camera& camera = MakeCamera(Vector3(0.0f));
    camera.backgroundColor = Color32{10, 200, 30, 255}.ToColor();
    const std::string path = testing::TempDir() + "velmora-shot.png";
    // A picture left by an earlier run could otherwise satisfy the checks below.
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(SaveScreenshot(*renderer, path, error)) << error;

    const TexturePtr picture = Texture::Load(path, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->Width(), Application::ScreenWidth());
    EXPECT_EQ(picture->Height(), Application::ScreenHeight());
    const uint8_t* p = picture->Pixels().data();
    // The scene has no objects, so the first pixel shows the plain background.
    EXPECT_TRUE(Near({p[0], p[1], p[2], 255}, {10, 200, 30, 255}));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove(path);
}

TEST_F(RenderFixture, ScreenshotIntoAMissingFolderSaysWhy) {
    MakeCamera(Vector3(0.0f));
    std::string error;
    EXPECT_FALSE(SaveScreenshot(*renderer, "/nonexistent-folder/shot.png", error));
    // The message must name the path.
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

// After a frame in which programs were built the renderer lets the shader
// compiler go; programs built after that (a second renderer, a shader with
// a mistake) are compiled as before, and draw.
TEST_F(RenderFixture, ProgramsBuiltAfterTheCompilerWasLetGoCompileAndDraw) {
    Camera& camera = MakeCamera(Vector3(0.0f, 0.0f, -5.0f));
    camera.backgroundColor = Color(0, 0, 0, 1);
    const auto green = Material::Create("green", Material::Shading::Lit, Color(0, 1, 0, 1));
    MakeObject(MeshBuilder::Box(Vector3(1.0f)), green, Vector3(0.0f));
    Draw();
    const Color32 lit = PixelAt(Draw(), 0, 0);  // the second frame lets the compiler go
    std::string error;
    EXPECT_FALSE(GlProgram::Build("broken", "#version 300 es\nvoid main() { gl_Position = vec4(mix(1.0)); }",
                                  "#version 300 es\nvoid main() {}", error));
    EXPECT_NE(error.find("broken"), std::string::npos) << error;
    renderer.reset();
    renderer = std::make_unique<Renderer>(*eng, Renderer::Mode::Draw);
    FrameImage image = Draw();
    const Color32 centre = PixelAt(image, image.width / 2, image.height / 2);
    EXPECT_GT(centre.g, 100) << Describe(centre);
    EXPECT_LT(centre.r, 40) << Describe(centre);
    EXPECT_TRUE(Near(PixelAt(image, 0, 0), lit));
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, image.width / 2, image.height / 2), centre));
}
