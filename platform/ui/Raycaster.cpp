/*
 * Turns a screen point into the graphic under it, then climbs from an object to the component that
 * should get the event. Raycast brings a canvas's layout up to date, walks its nodes in canvas
 * space and uses CanvasToLocal to take the point into a node's own space for the hit test. The two
 * Find functions share one climb and differ only in the question they ask a handler.
 */
#include "platform/ui/Raycaster.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiWalk.h"

namespace engine::ui {

// Takes off the translation, then applies the inverse of the 2D part by its determinant. With
// scale 2 and translation (10, 0), the point (14, 6) becomes (4, 6) and then (2, 3).
bool CanvasToLocal(const Matrix4& m, Vector2 p, Vector2& local) {
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-9f) return false;
    const float x = p.x - m[3][0], y = p.y - m[3][1];
    local = {(d * x - c * y) / det, (-b * x + a * y) / det};
    return true;
}

std::optional<RaycastHit> Raycast(Vector2 screenPoint, const CanvasFilter& accept) {
    const std::vector<Canvas*>& canvases = Canvas::AllInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.inputEnabled || (accept && !accept(canvas))) continue;
        canvas.UpdateLayout();
        const Vector2 point = canvas.ScreenToCanvas(screenPoint);
        Graphic* top = nullptr;
        WalkCanvas(canvas, [&](RectTransform& node, const UiNodeState& state) {
            if (!state.blocksRaycasts || !state.clip.Contains(point)) return;
            auto* graphic = node.Object().GetComponent<Graphic>();
            if (!graphic || !graphic->raycastTarget || !graphic->Enabled()) return;
            Vector2 local;
            // Drawn later means on top: the last hit wins.
            if (CanvasToLocal(state.matrix, point, local) && graphic->Hits(local, state.rect)) top = graphic;
        });
        // A canvas without a hit lets the point through to the next one beneath it.
        if (top) return RaycastHit{top, &canvas, point};
    }
    return std::nullopt;
}

namespace {

template <class Wants>
PointerHandler* FindHandler(SceneObject& from, Wants wants) {
    // A handler that is switched off does not end the search: the object's other components are
    // tried, then its parent's.
    for (SceneObject* o = &from; o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                handler && wants(*handler) && handler->ReceivesEvents())
                return handler;
    return nullptr;
}

}  // namespace

PointerHandler* FindPressHandler(SceneObject& from) {
    return FindHandler(from, [](const PointerHandler& h) { return h.TakesPresses(); });
}

PointerHandler* FindDragHandler(SceneObject& from) {
    return FindHandler(from, [](const PointerHandler& h) { return h.TakesDrags(); });
}

}  // namespace engine::ui
