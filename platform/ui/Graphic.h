#pragma once
// Something a UI object shows: the base of Image, RawImage and Text. A
// graphic is drawn when its object is active in the hierarchy and the
// component is enabled; with raycastTarget it also catches pointer hits,
// for itself and for the buttons and scroll areas above it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTypes.h"

namespace engine::ui {

// What a graphic needs to know to draw itself this frame.
struct GraphicContext {
    Rect rect;            // its rectangle in its own space
    float alpha = 1.0f;   // product of the canvas groups above it
    Color tint{1.0f};     // a button's state colour, multiplied in
    float pixelsPerUnit;  // screen pixels per unit of its own space
};

class Graphic : public Component {
public:
    Color color{1.0f};
    bool raycastTarget = true;

    // Tween-friendly accessors.
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

    // A multiplier set by a Selectable that uses this graphic as its target.
    Color stateTint{1.0f};

    RectTransform& GetRectTransform() const;

    // Adds this graphic's shapes to the mesh, in its own space.
    virtual void Populate(UiMesh& mesh, const GraphicContext& context) = 0;
    // Whether a point in its own space catches the pointer.
    virtual bool Hits(Vector2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

protected:
    void Awake() override;
    Color FinalColor(const GraphicContext& context) const;
};

}  // namespace engine::ui
