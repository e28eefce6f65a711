// Static objects are culled through their place along the track, only where
// a camera's view reaches: the frames must be the very same as when every
// object is looked at each frame, while the camera travels, and for objects
// placed as pools place them (while off, or in the frame they come on).
#include <vector>

#include "platform/render/CullIndex.h"
#include "platform/render/RenderScene.h"
#include "tests/platform/render/RenderFixture.h"

using namespace engine;

namespace {

struct Frames {
    std::vector<FrameImage> images;
    std::vector<int> instances;
};

}  // namespace

class StaticCullTest : public RenderFixture {
protected:
    // A long row of posts along z, a few of them placed late, drawn from a
    // camera that travels along it through the fog.
    Frames Travel(bool postsAreStatic) {
        TearDown();
        SetUp();
        const Color fogColor(0.2f, 0.4f, 0.9f, 1.0f);
        Camera& camera = MakeCamera(Vector3(0.0f, 2.0f, -5.0f), 10.0f);
        camera.fog = Fog{true, fogColor, 10.0f, 30.0f};
        camera.backgroundColor = fogColor;
        const auto material = Material::Create("post", Material::Shading::Lit, Color(0.9f, 0.6f, 0.2f, 1.0f));
        const auto post = MeshBuilder::Box(Vector3(0.6f, 2.0f, 0.6f));
        SceneObject& track = SceneObject::Create("track");
        track.isStatic = postsAreStatic;
        std::vector<SceneObject*> posts;
        for (int i = 0; i < 120; ++i) {
            SceneObject& o = SceneObject::Create("post", &track);
            o.GetTransform().localPosition = Vector3((i % 5 - 2) * 1.5f, 1.0f, 2.0f * i);
            o.AddComponent<MeshRenderer>(post, material);
            posts.push_back(&o);
        }
        // One switched off and moved far ahead, one moved in the frame it
        // comes back on: both are met where they stand then.
        SceneObject& movedWhileOff = *posts[3];
        SceneObject& placedOnComing = *posts[4];
        Frames frames;
        for (int step = 0; step < 12; ++step) {
            camera.GetTransform().localPosition.z = -5.0f + 20.0f * step;
            if (step == 1) {
                movedWhileOff.SetActive(false);
                placedOnComing.SetActive(false);
            }
            if (step == 2) movedWhileOff.GetTransform().localPosition.z = 150.0f;
            if (step == 4) {
                movedWhileOff.SetActive(true);
                placedOnComing.SetActive(true);
                placedOnComing.GetTransform().localPosition = Vector3(0.5f, 1.0f, 95.0f);
            }
            frames.images.push_back(Draw());
            frames.instances.push_back(renderer->LastFrameStats().instances);
        }
        return frames;
    }
};

TEST_F(StaticCullTest, AStaticTrackIsDrawnExactlyAsOneLookedAtEveryFrame) {
    ViewCulling::SetCheckStatics(true);
    const uint64_t movedBefore = ViewCulling::StaticsMoved();
    const Frames loose = Travel(false);
    const Frames filed = Travel(true);
    ViewCulling::SetCheckStatics(false);
    EXPECT_EQ(ViewCulling::StaticsMoved(), movedBefore) << "every post kept its promise";
    ASSERT_EQ(loose.images.size(), filed.images.size());
    for (size_t i = 0; i < loose.images.size(); ++i) {
        EXPECT_EQ(loose.instances[i], filed.instances[i]) << "frame " << i;
        EXPECT_GT(filed.instances[i], 0) << "frame " << i;
        EXPECT_EQ(loose.images[i].rgba, filed.images[i].rgba) << "frame " << i;
    }
    EXPECT_LT(RenderScene::Culling().Loose().size(), 3u) << "the posts were filed";
}

TEST_F(StaticCullTest, AStaticObjectMovedWhileSwitchedOnIsCountedAsABrokenPromise) {
    ViewCulling::SetCheckStatics(true);
    MakeCamera(Vector3(0.0f, 1.0f, 0.0f));
    const auto material = Material::Create("m", Material::Shading::Unlit, Color(1.0f));
    MeshRenderer& box = MakeObject(MeshBuilder::Box(Vector3(1.0f)), material, Vector3(0.0f, 0.5f, 5.0f));
    box.Object().isStatic = true;
    Draw();
    Draw();
    const uint64_t before = ViewCulling::StaticsMoved();
    box.GetTransform().localPosition.x = 0.5f;
    Draw();
    ViewCulling::SetCheckStatics(false);
    EXPECT_GT(ViewCulling::StaticsMoved(), before);
}
