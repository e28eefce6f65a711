#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 lower-left, 1,1
// upper-right). When both anchors meet, the object keeps its own size
// (sizeDelta); when they are apart, its edges follow the parent's and
// sizeDelta is how much larger than the anchored area it is. The pivot is
// the fraction of the object's own rectangle around which it is placed,
// scaled and turned; anchoredPosition is the pivot's offset from the
// anchor point. Canvas units throughout, y up.
//
// The object's Transform carries its scale and rotation (both about the
// pivot) and its position: localPosition is the pivot's place in the
// parent, kept in step with anchoredPosition. Moving either moves the
// object (a tween of localPosition works as on any object); if both were
// changed since the last layout, anchoredPosition wins.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiTypes.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Distances of the lower-left and upper-right corners from the
    // corresponding anchors. Setting one keeps the other corner in place.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();
    // Anchors and pivot at one point of the parent, keeping the size.
    void AnchorAt(Vector2 point);

    // Tween-friendly accessors for the values menus animate.
    Vector2 GetAnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition = value; }
    Vector3 GetLocalScale() const;
    void SetLocalScale(Vector3 value);
    Vector2 GetSize() const;  // the laid-out size, in this object's own units
    // Sets the laid-out size along both axes (the sizeDelta that gives it).
    void SetSize(Vector2 size);
    void SetWidth(float width);
    void SetHeight(float height);

    // The rectangle in this object's own space, origin at the pivot.
    Rect LocalRect() const;
    // Object space to canvas space; includes every ancestor's scale and turn.
    Matrix4 CanvasMatrix() const;
    // The bounding box of the rectangle in canvas space.
    Rect CanvasRect() const;
    // The bounding box in screen pixels, origin top-left, y down.
    Rect ScreenRect() const;
    Vector2 CanvasCenter() const { return CanvasRect().Center(); }

    // The canvas this object is drawn on, or nullptr when it is on none.
    Canvas* GetCanvas() const;
    // The RectTransform of the parent object, if it has one.
    RectTransform* ParentRect() const;

    // Layout inside a parent rectangle (given in the parent's own space):
    // returns this object's rectangle and the pivot's position in the parent.
    struct Placement {
        Rect rect;
        Vector2 position;
        Vector2 anchorPoint;  // where the pivot sits with anchoredPosition zero
    };
    Placement PlaceIn(const Rect& parentRect) const;
    // The local matrix for a placement: translation, then turn and scale.
    Matrix4 LocalMatrix(const Placement& placement) const;
    // Called by the layout walk: settles anchoredPosition and the
    // Transform's localPosition on the placement.
    void ApplyPlacement(const Placement& placement);

protected:
    // Settles the two positions once a frame, also when nothing draws.
    void LateUpdate() override;

private:
    friend class Canvas;
    // The placement worked out from the parents, without the walk.
    Placement Resolve() const;
    Vector2 EffectiveAnchoredPosition(Vector2 anchorPoint) const;

    // The two positions as last settled, to tell which one moved since.
    Vector2 settledLocal{0.0f};
    Vector2 settledAnchored{0.0f};
};

}  // namespace engine::ui
