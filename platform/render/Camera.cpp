/*
 * Registers enabled cameras with the render scene and turns a camera's transform and lens settings
 * into matrices and a pixel rectangle. WorldToScreenPoint takes a point through that same view,
 * projection and viewport. Nothing is cached, so each call follows the current transform and
 * screen size.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderScene.h"

namespace engine {

Camera::~Camera() { RenderScene::Remove(*this); }

void Camera::OnEnable() { RenderScene::Add(*this); }
void Camera::OnDisable() { RenderScene::Remove(*this); }

Camera* Camera::Main() {
    Camera* best = nullptr;
    // On equal depth the camera listed first wins.
    for (Camera* camera : RenderScene::Cameras())
        if (!best || camera->depth < best->depth) best = camera;
    return best;
}

Camera::PixelRect Camera::PixelViewport() const {
    const float w = static_cast<float>(Application::ScreenWidth());
    const float h = static_cast<float>(Application::ScreenHeight());
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: two halves of
    // 101 pixels become 0 to 51 and 51 to 101.
    const int x0 = static_cast<int>(std::lround(viewport.x * w));
    const int y0 = static_cast<int>(std::lround(viewport.y * h));
    const int x1 = static_cast<int>(std::lround((viewport.x + viewport.width) * w));
    const int y1 = static_cast<int>(std::lround((viewport.y + viewport.height) * h));
    return {x0, y0, x1 - x0, y1 - y0};
}

float Camera::Aspect() const {
    const PixelRect r = PixelViewport();
    return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    // The scene looks along +z with x to the right; GL's view space looks
    // along -z. Mirroring z turns one into the other.
    const Matrix4 mirrorZ = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    const Transform& t = GetTransform();
    // Scale is left out, so a scaled object does not distort the view.
    const Matrix4 rigid = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return mirrorZ * glm::inverse(rigid);
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& drawnPoint) const {
    const Vector4 view = ViewMatrix() * Vector4(drawnPoint, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    const PixelRect r = PixelViewport();
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vector2 ndc(clip.x / w, clip.y / w);
    const float x = static_cast<float>(r.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(r.width);
    const float yUp = static_cast<float>(r.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(r.height);
    return Vector3(x, static_cast<float>(Application::ScreenHeight()) - yUp, -view.z);
}

}  // namespace engine
