#pragma once
// Points the menus' 3D camera at a UI rectangle (the ball carousel's
// viewport): it draws into that part of the screen only, so the 3D objects
// are clipped to it, and places itself in front of the rectangle so that
// what lies in its plane is drawn exactly where the UI puts it. A panel
// shown over the menus (a message, a popup) hides the 3D objects.
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

class UIObjectsCamera : public engine::Component {
public:
    static constexpr float kFieldOfViewDegrees = 30.0f;

    engine::Camera* camera = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectTransform* viewRect = nullptr;
    std::vector<engine::SceneObject*> coveringPanels;

    // Fits the camera to the rectangle now; LateUpdate does it every frame.
    void Fit();

protected:
    void LateUpdate() override { Fit(); }
};
