#pragma once
// Finds what the pointer is on: the topmost graphic that catches hits at a
// screen point, over every canvas that takes input (higher sortOrder
// first, then the last drawn). Clipped-away parts of a scroll area and
// parts under a canvas group that does not block raycasts catch nothing.
#include <functional>
#include <optional>

#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine::ui {

struct RaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 canvasPosition{0.0f};
};

using CanvasFilter = std::function<bool(const Canvas&)>;

std::optional<RaycastHit> Raycast(Vector2 screenPoint, const CanvasFilter& accept = {});

// The nearest handler at or above an object that takes presses (or drags)
// and is switched on.
PointerHandler* FindPressHandler(SceneObject& from);
PointerHandler* FindDragHandler(SceneObject& from);

// Own space to canvas space, inverted; false when the object is squashed flat.
bool CanvasToLocal(const Matrix4& objectToCanvas, Vector2 canvasPoint, Vector2& local);

}  // namespace engine::ui
