#pragma once
// A rectangle of colour, or a sprite tinted by the colour. Corners can be
// rounded, and the image can be shown only in part: a bar that fills from
// the left or the bottom, or a radial timer that empties as fillAmount
// runs from 1 to 0.
#include <optional>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTexture.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    enum class FillOrigin { Bottom, Right, Top, Left };  // where a radial fill starts

    std::optional<Sprite> sprite;  // none: a plain colour
    float cornerRadius = 0.0f;     // own units; clamped to half the shorter side
    bool preserveAspect = false;   // fit the sprite inside the rectangle

    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;

    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = value; }

    void Populate(UiMesh& mesh, const GraphicContext& context) override;

    // The outline of a rectangle with rounded corners, anticlockwise from
    // the lower-left corner's arc; segments per quarter circle.
    static void RoundedOutline(const Rect& rect, float radius, int segments, std::vector<Vector2>& out);
    // The fan (centre first) that covers the part of a convex outline swept
    // from startDegrees by sweepDegrees (negative: clockwise).
    static void RadialFan(std::span<const Vector2> outline, Vector2 center, float startDegrees, float sweepDegrees,
                          std::vector<Vector2>& out);

private:
    Rect ShapeRect(const Rect& rect) const;       // after preserveAspect
    Rect FilledRect(const Rect& shape) const;     // after a bar fill
    Vector2 UvAt(Vector2 point, const Rect& shape) const;
    void PopulateRadialFill(UiMesh& mesh, const Rect& shape, const Rect& drawn, const Color& color,
                            float pixelsPerUnit);

    // Scratch buffers kept between frames.
    std::vector<Vector2> outline, fan, uvs;
};

}  // namespace engine::ui
