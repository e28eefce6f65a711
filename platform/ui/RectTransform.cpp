/*
 * Works out where a UI rectangle sits from its anchors, pivot and offsets, and keeps
 * anchoredPosition and the Transform's position in agreement. PlaceIn does the layout for a given
 * parent rectangle, and Resolve feeds it by climbing the parents afresh, so the getters follow a
 * change without waiting for a layout walk. ApplyPlacement writes a result back and records it;
 * EffectiveAnchoredPosition compares with that record to tell which of the two positions was
 * moved.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiWalk.h"

namespace engine::ui {

namespace {

// The canvas that owns an object: the nearest ancestor (or itself) with one.
Canvas* OwningCanvas(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

}  // namespace

Vector2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vector2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }

// The size takes up the whole change and the pivot moves by its share of it. With pivot 0.5 and
// size 100, moving the lower edge from -50 to -30 gives size 80 and position 10, so the upper edge
// stays at 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch() {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    anchoredPosition = Vector2(0.0f);
    sizeDelta = Vector2(0.0f);
}

void RectTransform::AnchorAt(Vector2 point) {
    // Read before the anchors change, because sizeDelta means something else once they meet: from
    // then on it is the size itself.
    const Vector2 size = GetSize();
    anchorMin = anchorMax = pivot = point;
    sizeDelta = size;
}

Vector3 RectTransform::GetLocalScale() const { return GetTransform().localScale; }

void RectTransform::SetLocalScale(Vector3 value) { GetTransform().localScale = value; }

Vector2 RectTransform::GetSize() const { return Resolve().rect.Size(); }

void RectTransform::SetSize(Vector2 size) {
    // In a parent 400 wide with anchors 0 and 1, a sizeDelta of -20 gives a width of 380, so the
    // anchors contribute 400; asking for 300 then stores -100.
    const Vector2 anchored = Resolve().rect.Size() - sizeDelta;  // what the anchors contribute
    sizeDelta = size - anchored;
}

void RectTransform::SetWidth(float width) { SetSize({width, GetSize().y}); }

void RectTransform::SetHeight(float height) { SetSize({GetSize().x, height}); }

// The exact comparisons work because ApplyPlacement records the very values it writes. If neither
// position moved, anchoredPosition holds, so the object follows its anchors when the parent is
// resized.
Vector2 RectTransform::EffectiveAnchoredPosition(Vector2 anchorPoint) const {
    const Vector2 local(GetTransform().localPosition);
    // Moved through its Transform (a tween, scene data) and not otherwise: that place holds.
    if (anchoredPosition == settledAnchored && local != settledLocal) return local - anchorPoint;
    return anchoredPosition;
}

RectTransform::Placement RectTransform::PlaceIn(const Rect& parent) const {
    const Vector2 parentSize = parent.Size();
    // For a parent spanning -200 to 200 with anchors 0.25 and 0.75, the anchored width is 200;
    // with pivot 0 the anchor point is at -100.
    const Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    // The anchor point is where the pivot would sit with no offset.
    const Vector2 anchorPoint = parent.Min() + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
            anchorPoint + EffectiveAnchoredPosition(anchorPoint),
            anchorPoint};
}

Matrix4 RectTransform::LocalMatrix(const Placement& placement) const {
    const Transform& t = GetTransform();
    // x and y come from the placement, since the Transform may not be settled yet; only z is taken
    // from it. Points are scaled first, then turned, then moved.
    Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(placement.position, t.localPosition.z));
    m *= glm::mat4_cast(t.localRotation);
    return glm::scale(m, t.localScale);
}

void RectTransform::ApplyPlacement(const Placement& placement) {
    anchoredPosition = placement.position - placement.anchorPoint;
    Transform& t = GetTransform();
    t.localPosition.x = placement.position.x;
    t.localPosition.y = placement.position.y;
    // Both records must be set together with the positions, or the next comparison would take this
    // write for a move from outside.
    settledLocal = placement.position;
    settledAnchored = anchoredPosition;
}

void RectTransform::LateUpdate() {
    // Only a moved position counts here; changed anchors or a resized parent do not get past this
    // test.
    if (Vector2(GetTransform().localPosition) == settledLocal && anchoredPosition == settledAnchored) return;
    if (Object().GetComponent<Canvas>()) return;  // the root's place is the screen's
    ApplyPlacement(Resolve());
}

RectTransform* RectTransform::ParentRect() const {
    const SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return OwningCanvas(Object()); }

RectTransform::Placement RectTransform::Resolve() const {
    if (const auto* canvas = Object().GetComponent<Canvas>()) return canvas->RootPlacement();
    const RectTransform* parent = ParentRect();
    // Only the direct parent is asked, so under a parent without a RectTransform the layout starts
    // from a default Rect.
    return PlaceIn(parent ? parent->Resolve().rect : Rect{});
}

Rect RectTransform::LocalRect() const { return Resolve().rect; }

Matrix4 RectTransform::CanvasMatrix() const {
    const Placement placement = Resolve();
    if (Object().GetComponent<Canvas>()) return glm::translate(Matrix4(1.0f), Vector3(placement.position, 0.0f));
    const RectTransform* parent = ParentRect();
    const Matrix4 local = LocalMatrix(placement);
    // The climb stops at the canvas object, which adds its position but not its own scale or turn.
    // Resolve climbs again at each level, so the cost grows with the square of the depth.
    return parent ? parent->CanvasMatrix() * local : local;
}

Rect RectTransform::CanvasRect() const { return TransformBounds(CanvasMatrix(), LocalRect()); }

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->CanvasToScreen(CanvasRect()) : CanvasRect();
}

}  // namespace engine::ui
