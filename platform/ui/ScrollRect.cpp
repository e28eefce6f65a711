/*
 * Moves a content rectangle by dragging, then lets it glide or spring back. OnDrag places the
 * content from the pointer's total travel, while Advance, run once a frame, measures the velocity
 * during a drag and uses it up afterwards. Both ask OffsetToBounds how far a planned position lies
 * outside the viewport, and both store the result through SetContentPosition, which raises the
 * change event. The methods that move the content work in its parent's units; the rectangles they
 * compare are in canvas units.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace engine::ui {

namespace {

// How far a pull past the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but never reaches it: with a view of 100, a pull of 100 moves
    // the content about 35. An empty view would divide by zero.
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards target, as game engines' SmoothDamp.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    // From rest and 10 units away, with smoothTime 0.1 and dt 0.02, x is 0.4 and decay about 0.67,
    // so the first step covers about 0.6 units and leaves a speed near 54.
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that would pass the target lands on it with speed 0, so the spring does not swing
    // back and forth.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

// The last fallback dereferences content, so callers check it first.
const RectTransform& ScrollRect::Viewport() const {
    if (viewport) return *viewport;
    const auto* own = Object().GetComponent<RectTransform>();
    return own ? *own : *content;
}

float ScrollRect::ContentParentScale() const {
    const RectTransform* parent = content ? content->ParentRect() : nullptr;
    if (!parent) return 1.0f;
    // The root of the area factor: a uniform scale of 2 has determinant 4 and gives 2, and a turn
    // changes nothing. Uneven scales give their geometric mean. A flattened parent yields 1,
    // because callers divide by this.
    const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(parent->CanvasMatrix()))));
    return scale > 0 ? scale : 1.0f;
}

Vector2 ScrollRect::OffsetToBounds(Vector2 delta) const {
    Vector2 offset(0.0f);
    if (!content || movementType == MovementType::Unrestricted) return offset;
    const Rect view = Viewport().CanvasRect();
    Rect bounds = content->CanvasRect();
    const float scale = ContentParentScale();
    // Content smaller than the viewport is held as if it filled it, around its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        const float viewSize = axis == 0 ? view.width : view.height;
        float& min = axis == 0 ? bounds.x : bounds.y;
        float& size = axis == 0 ? bounds.width : bounds.height;
        const float excess = viewSize - size;
        if (excess > 0) {
            // With a view of 0 to 300 and content of 200 to 300 with pivot 1, the excess of 200
            // moves min to 0. The content then counts as in place and stays at the top or right
            // end.
            min -= excess * content->pivot[axis];
            size = viewSize;
        }
        const bool moves = axis == 0 ? horizontal : vertical;
        if (!moves) continue;
        const float lo = min + delta[axis] * scale;
        const float hi = lo + size;
        const float viewLo = axis == 0 ? view.x : view.y;
        const float viewHi = viewLo + viewSize;
        const float minOffset = viewLo - lo, maxOffset = viewHi - hi;
        // With a view of 0 to 300 and content of -100 to 400, a delta of 150 puts the lower edge
        // at 50, so the offset is -50. The small tolerance keeps rounding from counting as
        // overshoot.
        if (minOffset < -0.001f)
            offset[axis] = minOffset / scale;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset / scale;
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
    if (!content) return Vector2(0.0f);
    const Rect view = Viewport().CanvasRect();
    const Rect bounds = content->CanvasRect();
    Vector2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.Size()[axis] - view.Size()[axis];
        // Content of 500 in a view of 300 has a range of 200; starting 150 before the view gives
        // 0.75. The value is not clamped, so an elastic pull can take it outside 0 to 1.
        result[axis] = std::abs(range) < 0.001f ? 0.0f : (view.Min()[axis] - bounds.Min()[axis]) / range;
    }
    return result;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    // Subscribers hear only of real moves, and only after the new position is stored, so the
    // normalised value they get already includes it.
    if (position == content->anchoredPosition) return;
    content->anchoredPosition = position;
    if (onValueChanged.HasSubscribers()) onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!content) return;
    dragging = true;
    velocity = Vector2(0.0f);
    // From where the finger went down, so the content stays under it from the first frame.
    pointerStart = event.pressCanvasPosition;
    contentStart = content->anchoredPosition;
    onBeginDrag.Raise();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!dragging || !content) return;
    const Vector2 pointerDelta = (event.canvasPosition - pointerStart) / ContentParentScale();
    // Measured from the start of the drag rather than added up frame by frame, so the edge
    // corrections below do not build up.
    Vector2 position = contentStart + pointerDelta;
    const Vector2 offset = OffsetToBounds(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = Viewport().CanvasRect();
        const float scale = ContentParentScale();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0)
                position[axis] -= RubberDelta(offset[axis], view.Size()[axis] / scale);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging) return;
    // The velocity is kept, and Advance glides on with it. The check above also keeps onEndDrag
    // from being raised twice when OnDisable has already ended the drag.
    dragging = false;
    onEndDrag.Raise();
}

void ScrollRect::OnDisable() {
    if (dragging) {
        dragging = false;
        onEndDrag.Raise();
    }
    velocity = Vector2(0.0f);
    // Otherwise the first velocity measured after switching on again could span the whole time it
    // was off.
    hasPrevious = false;
}

void ScrollRect::LateUpdate() { Advance(Time::UnscaledDeltaTime()); }

void ScrollRect::Advance(float dt) {
    if (!content || dt <= 0) return;
    const Vector2 offset = OffsetToBounds(Vector2(0.0f));
    if (!dragging && (offset != Vector2(0.0f) || velocity != Vector2(0.0f))) {
        Vector2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                // The spring starts from the glide's own velocity, so a fling past the edge slows
                // down and returns without a jerk.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The power makes the slowing independent of frame rate: at 0.135, half a second
                // leaves about 0.37 of the speed, and a second half leaves 0.135.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the planned position, not the current one, so the content is never stored past
            // the edge.
            const Vector2 back = OffsetToBounds(position - content->anchoredPosition);
            position += back;
            for (int axis = 0; axis < 2; ++axis)
                if (back[axis] != 0) velocity[axis] = 0;  // an edge stops the glide
        }
        SetContentPosition(position);
    }
    if (dragging && inertia && hasPrevious) {
        // Smoothed, so that one uneven frame does not fling the list.
        const Vector2 measured = (content->anchoredPosition - previousPosition) / dt;
        // A frame of 0.02 s takes a fifth of the difference: from 0 towards a measured 500, the
        // velocity becomes 100. From 0.1 s up, the measured value is taken whole.
        velocity = velocity + (measured - velocity) * std::min(1.0f, dt * 10.0f);
    }
    // Recorded outside drags too, so the first frame of a drag has a fresh position to measure
    // from.
    previousPosition = content->anchoredPosition;
    hasPrevious = true;
}

}  // namespace engine::ui
