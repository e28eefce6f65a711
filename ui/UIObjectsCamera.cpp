/*
 * Fit works in two steps: the on-screen part of the UI rectangle becomes the camera's viewport,
 * then that same part, mapped back to local and on to world space, sets how far away the camera
 * stands. Nothing is remembered between calls, so each run overwrites the viewport, field of view,
 * clip planes and transform.
 */
#include "ui/UIObjectsCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

engine::Vector3 WorldPoint(const engine::Matrix4& world, float x, float y) {
    return engine::Vector3(world * engine::Vector4(x, y, 0.0f, 1.0f));
}

}  // namespace

void UIObjectsCamera::Fit() {
    if (!camera || !canvas || !viewRect) return;
    bool covered = false;
    for (const engine::SceneObject* panel : coveringPanels) covered = covered || (panel && panel->ActiveInHierarchy());
    camera->SetEnabled(!covered);
    const engine::Vector2 screen = canvas->ScreenSize();
    // Measured once: each measure walks the rectangle's canvas.
    const engine::ui::Rect onScreen = viewRect->ScreenRect();
    const engine::ui::Rect pixels = onScreen.Intersect({0.0f, 0.0f, screen.x, screen.y});
    // With no visible part there is nothing to draw, and the divisions below would have zero
    // divisors.
    if (screen.x <= 0 || screen.y <= 0 || pixels.width <= 0 || pixels.height <= 0) {
        camera->SetEnabled(false);
        return;
    }
    // UI pixels count down from the top, the viewport up from the bottom: on a screen 1000 high, a
    // part at y 200, 300 high, starts at 1 - 500/1000 = 0.5.
    camera->viewport = {pixels.x / screen.x, 1.0f - (pixels.y + pixels.height) / screen.y, pixels.width / screen.x,
                        pixels.height / screen.y};
    // The visible part of the rectangle, back in its own space, then in the world.
    const engine::ui::Rect local = viewRect->LocalRect();
    // Local y grows upwards from the bottom edge. If the top 100 of 400 pixels are cut off, the
    // visible top lies at 0.75 of the local height.
    const float visibleTop = local.y + local.height * (1.0f - (pixels.y - onScreen.y) /
                                                                  onScreen.height);
    const float visibleHeight = local.height * pixels.height / onScreen.height;
    const float visibleLeft = local.x + local.width * (pixels.x - onScreen.x) / onScreen.width;
    const float visibleWidth = local.width * pixels.width / onScreen.width;
    const engine::Matrix4& world = viewRect->GetTransform().WorldMatrix();
    const engine::Vector3 centre =
        WorldPoint(world, visibleLeft + visibleWidth * 0.5f, visibleTop - visibleHeight * 0.5f);
    const float height = glm::length(WorldPoint(world, 0.0f, visibleTop) - WorldPoint(world, 0.0f, visibleTop - visibleHeight));
    camera->fieldOfView = kFieldOfViewDegrees;
    // At this distance the visible height exactly fills the field of view: a height of 10 gives 5
    // / tan(15°), about 18.7.
    const float distance = height * 0.5f / std::tan(glm::radians(kFieldOfViewDegrees * 0.5f));
    camera->nearClip = std::max(0.1f, distance * 0.2f);
    camera->farClip = distance * 2.0f;
    engine::Transform& t = camera->GetTransform();
    t.localPosition = centre - engine::Vector3(0.0f, 0.0f, distance);
    t.localRotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}
