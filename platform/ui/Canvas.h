#pragma once
// A canvas: the root of a tree of UI objects drawn over the 3D scene.
//
// Canvas space has its origin at the lower-left corner of the screen, y up,
// in canvas units; a CanvasScaler on the same object decides how many
// pixels a unit is. Canvases are drawn in ascending sortOrder (equal ones
// in the order they were enabled), each in hierarchy order: a child over
// its parent, a later sibling over an earlier one.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace engine::ui {

class Canvas : public Component {
public:
    int sortOrder = 0;
    // The renderer's overlay order of the pass that draws this canvas (see
    // UiRenderer): a camera of a lower depth draws under it, a higher one over.
    static constexpr int kDefaultRenderOrder = 100;
    int renderOrder = kDefaultRenderOrder;
    // When false, pointer events pass through this canvas as if it were not there.
    bool inputEnabled = true;

    // Pixels per canvas unit (from the CanvasScaler; 1 without one).
    float ScaleFactor() const;
    // Screen size in pixels: the application's, or, before a window exists,
    // the scaler's reference resolution.
    Vector2 ScreenSize() const;
    // The canvas's size in canvas units.
    Vector2 Size() const { return ScreenSize() / ScaleFactor(); }

    Vector2 ScreenToCanvas(Vector2 screenPixels) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    ui::Rect CanvasToScreen(const ui::Rect& canvasRect) const;

    RectTransform& RootRect() const;
    // Where the root rectangle sits: the whole canvas, centred on its middle.
    RectTransform::Placement RootPlacement() const;

    // Applies layout groups under this canvas. The event system and the
    // renderer call it before they look at the canvas; callers that read
    // positions of grid children straight after filling a grid may too.
    void UpdateLayout();

    // Enabled canvases, in drawing order.
    static const std::vector<Canvas*>& AllInDrawOrder();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableOrder = 0;
};

}  // namespace engine::ui
