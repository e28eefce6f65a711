// What lies wholly past the fog's end is left out of the drawing only where
// leaving it out cannot be seen: the frame is the same to the pixel, and the
// camera still sees the object (its view notices do not change).
#include <string>
#include <vector>

#include "tests/platform/render/RenderFixture.h"

using namespace engine;

namespace {

struct Case {
    std::string name;
    Material::Blend blend;
    bool fogged;        // the material takes the fog
    bool skyIsFog;      // the camera clears to the fog's colour
    bool leftOut;       // expected: not drawn at all
};

}  // namespace

TEST_F(RenderFixture, ObjectsPastTheFogsEndAreDrawnOnlyWhereTheyCouldShow) {
    const std::vector<Case> cases = {
        {"opaque, sky of the fog's colour", Material::Blend::Opaque, true, true, true},
        {"alpha, sky of the fog's colour", Material::Blend::Alpha, true, true, true},
        {"opaque, sky of another colour", Material::Blend::Opaque, true, false, false},
        {"added light, any sky", Material::Blend::Additive, true, false, true},
        {"material without fog", Material::Blend::Opaque, false, true, false},
    };
    const Color fogColor(0.2f, 0.4f, 0.9f, 1.0f);
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Camera& camera = MakeCamera(Vector3(0.0f, 1.0f, 0.0f), 5.0f);
        camera.fog = Fog{true, fogColor, 10.0f, 30.0f};
        camera.backgroundColor = c.skyIsFog ? fogColor : Color(0.0f, 0.0f, 0.0f, 1.0f);
        const auto material = Material::Create("m", Material::Shading::Lit, Color(1.0f, 0.5f, 0.2f, 0.7f), c.blend);
        material->fog = c.fogged;
        MeshRenderer& near = MakeObject(MeshBuilder::Box(Vector3(1.0f)), material, Vector3(0.5f, 0.5f, 8.0f));
        MeshRenderer& far = MakeObject(MeshBuilder::Box(Vector3(2.0f)), material, Vector3(0.0f, 0.5f, 45.0f));
        (void)near;
        const FrameImage with = Draw();
        EXPECT_TRUE(far.IsVisible()) << c.name << ": the camera still sees it";
        EXPECT_EQ(renderer->LastFrameStats().instances, c.leftOut ? 1 : 2) << c.name;
        if (!c.leftOut) continue;
        far.Object().SetActive(false);
        const FrameImage without = Draw();
        EXPECT_EQ(with.rgba, without.rgba) << c.name << ": leaving it out shows";
    }
}

TEST_F(RenderFixture, AnObjectReachingIntoTheFogIsStillDrawn) {
    Camera& camera = MakeCamera(Vector3(0.0f, 1.0f, 0.0f), 5.0f);
    const Color fogColor(0.2f, 0.4f, 0.9f, 1.0f);
    camera.fog = Fog{true, fogColor, 10.0f, 30.0f};
    camera.backgroundColor = fogColor;
    const auto material = Material::Create("m", Material::Shading::Unlit, Color(1.0f));
    // Its near face is 1 short of the fog's end.
    MakeObject(MeshBuilder::Box(Vector3(2.0f)), material, Vector3(0.0f, 0.5f, 30.0f));
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().instances, 1);
}
