#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Raycaster.h"

using namespace engine;
using namespace engine::ui;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    // A 1000 x 500 parent with its lower-left corner at (40, 60) of the canvas.
    CanvasParts canvas = MakeCanvas();
    RectTransform& parent = CreateUiObject(canvas.object, "Parent", {1000, 500});
    parent.anchorMin = parent.anchorMax = parent.pivot = Vector2(0.0f);
    parent.anchoredPosition = {40, 60};
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    } cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 285, 100, 50}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {930, 490, 100, 50}},
        {"stretched, inset by sizeDelta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -40}, {90, 80, 900, 460}},
        {"bar growing right from the left edge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {280, 20}, {40, 300, 280, 20}},
        {"stretched horizontally only", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {40, 70, 1000, 30}},
    };
    for (const Case& c : cases) {
        RectTransform& r = CreateUiObject(parent.Object(), c.what);
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        SCOPED_TRACE(c.what);
        ExpectRect(r.CanvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST_F(RectTransformTest, SettingOneOffsetKeepsTheOppositeCorner) {
    CanvasParts canvas = MakeCanvas();
    RectTransform& r = CreateUiObject(canvas.object, "SafeArea");
    r.Stretch();
    r.pivot = {0.3f, 0.8f};
    r.SetOffsetMin({20, 40});
    ExpectRect(r.CanvasRect(), 20, 40, 1060, 1880);
    r.SetOffsetMax({-30, -100});
    ExpectRect(r.CanvasRect(), 20, 40, 1030, 1780);
    EXPECT_NEAR(r.OffsetMin().x, 20, 1e-3f);
    EXPECT_NEAR(r.OffsetMax().y, -100, 1e-3f);
}

TEST_F(RectTransformTest, ScaleAndTurnApplyAboutThePivot) {
    CanvasParts canvas = MakeCanvas();
    RectTransform& r = CreateUiObject(canvas.object, "Popup", {200, 100});
    r.pivot = {0.0f, 0.0f};
    r.SetLocalScale({2, 2, 1});
    // Pivot at the canvas centre (540, 960); the scaled box grows up and right from it.
    ExpectRect(r.CanvasRect(), 540, 960, 400, 200);
    r.GetTransform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(r.CanvasRect(), 340, 960, 200, 400);
    // Children inherit both.
    RectTransform& child = CreateUiObject(r.Object(), "Child", {10, 10});
    child.anchorMin = child.anchorMax = {1, 1};
    ExpectRect(child.CanvasRect(), 330, 1350, 20, 20);
}

TEST_F(RectTransformTest, ScalerMatchesWidthOrHeightAndMapsScreenPixels) {
    CanvasParts canvas = MakeCanvas();
    Application::SetScreenSize(540, 1200);  // a taller phone than the reference
    EXPECT_FLOAT_EQ(canvas.canvas.ScaleFactor(), 0.5f);
    EXPECT_NEAR(canvas.canvas.Size().y, 2400.0f, 1e-3f);
    canvas.scaler.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.canvas.ScaleFactor(), 1200.0f / 1920.0f);
    EXPECT_NEAR(canvas.canvas.Size().y, 1920.0f, 1e-3f);
    canvas.scaler.matchWidthOrHeight = 0.5f;  // half-way on a log scale
    EXPECT_NEAR(canvas.canvas.ScaleFactor(), std::sqrt(0.5f * 1200.0f / 1920.0f), 1e-5f);
    // Screen y runs down from the top, canvas y up from the bottom.
    const Vector2 p = canvas.canvas.ScreenToCanvas({54, 120});
    EXPECT_NEAR(canvas.canvas.CanvasToScreen(p).x, 54, 1e-3f);
    EXPECT_NEAR(canvas.canvas.CanvasToScreen(p).y, 120, 1e-3f);
    canvas.scaler.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas.canvas.ScreenToCanvas({54, 120}).y, 2160.0f, 1e-3f);
}

TEST_F(RectTransformTest, LayoutWalkMovesTheTransformSo3DChildrenFollow) {
    CanvasParts canvas = MakeCanvas();
    RectTransform& cell = CreateUiObject(canvas.object, "Cell", {100, 100});
    cell.anchoredPosition = {200, -300};
    // Both the renderer and the pointer dispatch walk the canvas; a raycast is enough here.
    Raycast({0, 0});
    EXPECT_NEAR(cell.GetTransform().localPosition.x, 200.0f, 1e-3f);
    EXPECT_NEAR(cell.GetTransform().localPosition.y, -300.0f, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectangleAsTweensExpect) {
    CanvasParts canvas = MakeCanvas();
    RectTransform& panel = CreateUiObject(canvas.object, "Panel", {600, 400});
    panel.anchorMin = panel.anchorMax = {0.0f, 1.0f};  // anchored to the canvas's top-left corner
    RectTransform& finger = CreateUiObject(panel.Object(), "Finger", {100, 100});
    Step();
    // The hint's finger is put at a local position and slid along x, as a tween would.
    finger.GetTransform().localPosition = {-300, -28, 0};
    EXPECT_NEAR(finger.CanvasRect().Center().x, -300.0f, 1e-3f) << "seen at once, before any frame";
    Step();
    EXPECT_NEAR(finger.anchoredPosition.x, -300.0f, 1e-3f) << "and settled into anchoredPosition";
    finger.GetTransform().localPosition.x = 300;
    Step();
    EXPECT_NEAR(finger.CanvasRect().Center().x, 300.0f, 1e-3f);
    EXPECT_NEAR(finger.CanvasRect().Center().y, 1920.0f - 28.0f, 1e-3f) << "the panel is centred on the corner";
    // An explicit anchoredPosition wins over a stale Transform.
    finger.anchoredPosition = {10, 20};
    EXPECT_NEAR(finger.CanvasRect().Center().x, 10.0f, 1e-3f);
    Step();
    EXPECT_NEAR(finger.GetTransform().localPosition.x, 10.0f, 1e-3f);
    // Resizing the parent moves children with their anchors, not with the old Transform value.
    RectTransform& corner = CreateUiObject(panel.Object(), "Corner", {10, 10});
    corner.anchorMin = corner.anchorMax = {1, 1};
    Step();
    panel.sizeDelta = {800, 400};
    Step();
    EXPECT_NEAR(corner.CanvasRect().Center().x, 400.0f, 1e-3f);
}
