#pragma once
// Walks a canvas in drawing order, working out for each active UI object
// where it is, how transparent, whether it may be pressed and how it is
// clipped. Drawing and pointer hits both walk this way, so what is seen
// is what can be touched.
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

struct UiNodeState {
    Matrix4 matrix{1.0f};  // own space to canvas space
    Rect rect;             // own rectangle, own space
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    Rect clip = kNoClip;   // canvas space
    float pixelsPerUnit = 1.0f;  // screen pixels per unit of own space
    float canvasScale = 1.0f;    // screen pixels per canvas unit
};

// The canvas-space bounds of a rectangle given in an object's own space.
inline Rect TransformBounds(const Matrix4& matrix, const Rect& r) {
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector2 corner : {r.Min(), Vector2(r.x + r.width, r.y), r.Max(), Vector2(r.x, r.y + r.height)}) {
        const Vector2 p(matrix * Vector4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

namespace detail {

template <class Visit>
void WalkNode(RectTransform& node, const RectTransform::Placement& placement, const Matrix4& matrix,
              UiNodeState state, Visit& visit) {
    state.matrix = matrix;
    state.rect = placement.rect;
    if (const auto* group = node.Object().GetComponent<CanvasGroup>(); group && group->Enabled()) {
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    state.pixelsPerUnit = state.canvasScale * std::sqrt(std::abs(glm::determinant(glm::mat2(matrix))));
    visit(node, state);
    if (const auto* mask = node.Object().GetComponent<RectMask>(); mask && mask->Enabled())
        state.clip = state.clip.Intersect(TransformBounds(matrix, placement.rect));
    for (Transform* child : node.GetTransform().Children()) {
        SceneObject& object = child->Object();
        if (!object.ActiveSelf() || object.IsDestroyed()) continue;
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) continue;  // 3D objects under a cell belong to the cameras
        const RectTransform::Placement childPlacement = rect->PlaceIn(placement.rect);
        rect->ApplyPlacement(childPlacement);
        WalkNode(*rect, childPlacement, matrix * rect->LocalMatrix(childPlacement), state, visit);
    }
}

}  // namespace detail

// visit(RectTransform&, const UiNodeState&) is called for every active UI
// object of the canvas, parents before children, in drawing order.
template <class Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
    if (!canvas.Object().ActiveInHierarchy()) return;
    RectTransform& root = canvas.RootRect();
    const RectTransform::Placement placement = canvas.RootPlacement();
    UiNodeState state;
    state.canvasScale = canvas.ScaleFactor();
    detail::WalkNode(root, placement, glm::translate(Matrix4(1.0f), Vector3(placement.position, 0.0f)), state,
                     visit);
}

}  // namespace engine::ui
