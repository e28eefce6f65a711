/*
 * Makes sure a graphic's object has a RectTransform, adding one when needed, and combines its
 * colours for drawing.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"

namespace engine::ui {

void Graphic::Awake() {
    if (!Object().GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
}

RectTransform& Graphic::GetRectTransform() const {
    auto* rect = Object().GetComponent<RectTransform>();
    if (!rect) rect = &Object().AddComponent<RectTransform>();
    return *rect;
}

Color Graphic::FinalColor(const GraphicContext& context) const {
    Color c = color * stateTint * context.tint;
    // Own alpha 0.8 with opaque tints under a group alpha of 0.5 gives 0.4.
    c.a *= context.alpha;
    return c;
}

}  // namespace engine::ui
