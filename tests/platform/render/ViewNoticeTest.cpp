// The "left every camera's view" notice, judged without drawing: headless
// runs rely on it as much as windowed ones.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/render/BendController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

using namespace engine;

namespace {

struct NoticeCounter : Component {
    int notices = 0;
    bool wants = true;
    void OnBecameInvisible() override { ++notices; }
    bool WantsVisibilityNotice() const override { return wants; }
};

class ViewNotice : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreenSize(540, 960);
        SceneObject& cameraObject = SceneObject::Create("camera");
        cameraObject.GetTransform().localPosition = Vector3(0.0f, 2.0f, 0.0f);
        camera = &cameraObject.AddComponent<Camera>();
        SceneObject& piece = SceneObject::Create("piece");
        piece.GetTransform().localPosition = Vector3(0.0f, 0.0f, 40.0f);
        renderer = &piece.AddComponent<MeshRenderer>(MeshBuilder::Box(Vector3(1.0f)),
                                                     Material::Create("m", Material::Shading::Lit, Color(1.0f)));
        counter = &piece.AddComponent<NoticeCounter>();
    }
    void Frame() { eng.Step(1.0 / 60.0); }

    Engine eng{3};
    Renderer culler{eng, Renderer::Mode::CullOnly};
    Camera* camera = nullptr;
    MeshRenderer* renderer = nullptr;
    NoticeCounter* counter = nullptr;
};

}  // namespace

TEST_F(ViewNotice, ArrivesOnceWhenThePieceFallsBehindTheCamera) {
    Frame();
    EXPECT_TRUE(renderer->IsVisible());
    renderer->GetTransform().localPosition.z = -5.0f;
    Frame();
    Frame();
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_EQ(counter->notices, 1);
}

TEST_F(ViewNotice, NeverArrivesForAPieceThatWasNeverSeen) {
    renderer->GetTransform().localPosition.z = -5.0f;
    Frame();
    Frame();
    EXPECT_EQ(counter->notices, 0);
}

TEST_F(ViewNotice, OnlyWhenEveryCameraHasLostIt) {
    SceneObject& second = SceneObject::Create("rear camera");
    second.GetTransform().SetLocalEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
    second.AddComponent<Camera>().depth = 1;
    Frame();
    renderer->GetTransform().localPosition.z = -20.0f;  // the rear camera sees it now
    Frame();
    EXPECT_EQ(counter->notices, 0);
    renderer->GetTransform().localPosition.x = 500.0f;  // and now neither does
    Frame();
    EXPECT_EQ(counter->notices, 1);
}

// In the flat world the piece is in view; the curved world draws it below
// the horizon, so the player no longer sees it.
TEST_F(ViewNotice, IsJudgedWhereTheCurvedWorldDrawsThePiece) {
    SceneObject& bendObject = SceneObject::Create("bend");
    BendController& bend = bendObject.AddComponent<BendController>(nullptr, 0.0f);
    Frame();
    ASSERT_TRUE(renderer->IsVisible());
    bend.curvature = 0.02f;  // 40 ahead: drawn 32 lower, 40 degrees under the view axis
    Frame();
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_EQ(counter->notices, 1);

    // A camera that does not bend still sees it flat.
    camera->bend = false;
    Frame();
    EXPECT_TRUE(renderer->IsVisible());
}

TEST_F(ViewNotice, CullingMaskAndSwitchedOffRenderersCount) {
    Frame();
    renderer->Object().layer = 7;
    camera->cullingMask = ~Camera::LayerBit(7);
    Frame();
    EXPECT_EQ(counter->notices, 1) << "a layer the camera does not draw is out of its view";

    camera->cullingMask = ~0u;
    Frame();
    renderer->SetEnabled(false);
    Frame();
    EXPECT_EQ(counter->notices, 1) << "switching the renderer off is not leaving the view";
}

TEST_F(ViewNotice, OnlyComponentsThatAskForItHearIt) {
    counter->wants = false;
    Frame();
    renderer->GetTransform().localPosition.z = -5.0f;
    Frame();
    EXPECT_EQ(counter->notices, 0);
}

// The first wall switches its parent off when it leaves the view; the
// renderer lists change while the notices go out.
TEST_F(ViewNotice, AHandlerMaySwitchObjectsOff) {
    struct SwitchOff : Component {
        SceneObject* target = nullptr;
        bool WantsVisibilityNotice() const override { return true; }
        void OnBecameInvisible() override { target->SetActive(false); }
    };
    std::vector<MeshRenderer*> pieces;
    const auto mesh = MeshBuilder::Box(Vector3(1.0f));
    const auto material = Material::Create("m", Material::Shading::Lit, Color(1.0f));
    for (int i = 0; i < 5; ++i) {
        SceneObject& parent = SceneObject::Create("parent");
        SceneObject& child = SceneObject::Create("child", &parent);
        child.GetTransform().localPosition = Vector3(0.0f, 0.0f, 10.0f + i);
        pieces.push_back(&child.AddComponent<MeshRenderer>(mesh, material));
        child.AddComponent<SwitchOff>().target = &parent;
    }
    Frame();
    for (MeshRenderer* piece : pieces) piece->GetTransform().localPosition.z = -10.0f;
    Frame();
    for (MeshRenderer* piece : pieces) EXPECT_FALSE(piece->Object().Parent()->ActiveSelf());
}
