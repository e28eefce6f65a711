/*
 * Turns an image's rectangle into textured, tinted mesh geometry. Populate first settles the shape
 * (the sprite's proportions), then cuts it down to the drawn part (a bar fill), and emits a plain
 * quad, a rounded quad or a radial fan. Texture coordinates are measured against the uncut shape,
 * so both rectangles travel together. A radial fill builds an outline, sweeps it into a fan and
 * maps its points, using the object's scratch vectors, which hold nothing of use between calls.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/GlyphAtlas.h"

namespace engine::ui {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Angles run anticlockwise from the positive x axis with y up, as cos and sin expect.
float StartAngle(Image::FillOrigin origin) {
    switch (origin) {
        case Image::FillOrigin::Bottom: return -90.0f;
        case Image::FillOrigin::Right: return 0.0f;
        case Image::FillOrigin::Top: return 90.0f;
        case Image::FillOrigin::Left: return 180.0f;
    }
    return 90.0f;
}

// Where a ray from the centre leaves a convex outline that surrounds it.
Vector2 RayExit(std::span<const Vector2> outline, Vector2 center, Vector2 direction) {
    // Stays zero when no edge is hit, so the result falls back to the centre itself.
    float best = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i] - center;
        const Vector2 b = outline[(i + 1) % outline.size()] - center;
        const Vector2 edge = b - a;
        const float denominator = direction.x * edge.y - direction.y * edge.x;
        if (std::abs(denominator) < 1e-9f) continue;
        // Solves direction * t = a + edge * s by cross products; the parallel edges skipped above
        // would divide by zero here.
        const float t = (a.x * edge.y - a.y * edge.x) / denominator;       // along the ray
        const float s = (a.x * direction.y - a.y * direction.x) / denominator;  // along the edge
        // Hits behind the centre are dropped. The slack on s keeps a ray aimed exactly at a corner
        // from slipping between its two edges.
        if (t > 0.0f && s >= -1e-5f && s <= 1.0f + 1e-5f) best = std::max(best, t);
    }
    return center + direction * best;
}

}  // namespace

void Image::RoundedOutline(const Rect& r, float radius, int segments, std::vector<Vector2>& out) {
    out.clear();
    // A 100 by 40 rectangle asked for radius 30 gets 20, so opposite arcs never cross.
    radius = std::clamp(radius, 0.0f, std::min(std::abs(r.width), std::abs(r.height)) * 0.5f);
    if (radius <= 0.0f || segments < 1) {
        out.insert(out.end(), {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}});
        return;
    }
    const Vector2 centers[4] = {{r.x + radius, r.y + radius},
                                {r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 turns from 180 to 270 degrees, the next from 270 to 360, and so on. The order
        // of the centres must match this for the outline to run on without crossing itself.
        const float from = (180.0f + 90.0f * corner) * kDegrees;
        // Both ends of the arc are included, so 4 segments give 5 points per corner and 20 in all.
        for (int i = 0; i <= segments; ++i) {
            const float a = from + (90.0f * kDegrees) * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(centers[corner] + radius * Vector2(std::cos(a), std::sin(a)));
        }
    }
}

void Image::RadialFan(std::span<const Vector2> outline, Vector2 center, float startDegrees, float sweepDegrees,
                      std::vector<Vector2>& out) {
    out.clear();
    sweepDegrees = std::clamp(sweepDegrees, -360.0f, 360.0f);
    if (std::abs(sweepDegrees) < 1e-3f || outline.size() < 3) return;
    const float direction = sweepDegrees < 0 ? -1.0f : 1.0f;
    const float sweep = std::abs(sweepDegrees) * kDegrees;
    const float start = startDegrees * kDegrees;
    auto along = [&](Vector2 p) {  // angle from the start, in the sweep's direction, 0..2pi
        const float a = std::atan2(p.y - center.y, p.x - center.x);
        // With a clockwise sweep from 90 degrees, a point at 0 gives 90, and one at 180 gives -90,
        // which wraps to 270.
        float d = direction * (a - start);
        d = std::fmod(d, 2.0f * std::numbers::pi_v<float>);
        return d < 0 ? d + 2.0f * std::numbers::pi_v<float> : d;
    };
    // Start from the outline point that comes first in the sweep's order.
    size_t first = 0;
    for (size_t i = 1; i < outline.size(); ++i)
        if (along(outline[i]) < along(outline[first])) first = i;
    out.push_back(center);
    // The cut edge rarely meets an outline point, so the exact crossing is added here and again at
    // the end of the sweep.
    out.push_back(RayExit(outline, center, {std::cos(start), std::sin(start)}));
    const size_t n = outline.size();
    for (size_t k = 0; k < n; ++k) {
        // Anticlockwise outlines are walked backwards for a clockwise sweep.
        const size_t i = direction > 0 ? (first + k) % n : (first + n - k) % n;
        const float d = along(outline[i]);
        // A point on the starting ray is skipped because the crossing already stands there. For a
        // square swept 90 degrees clockwise from the top, only the upper-right corner, at 45, is
        // kept.
        if (d > 1e-5f && d < sweep) out.push_back(outline[i]);
    }
    const float end = start + direction * sweep;
    out.push_back(RayExit(outline, center, {std::cos(end), std::sin(end)}));
}

Rect Image::ShapeRect(const Rect& rect) const {
    Rect r = rect;
    // The height checks keep both the sprite's aspect and the ratio below from dividing by zero.
    if (preserveAspect && sprite && sprite->pixelHeight > 0 && r.height > 0) {
        const float aspect = sprite->Aspect();
        // Too wide: the height stays and the width shrinks about the middle. A square sprite in
        // 200 by 100 becomes 100 wide, moved right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    return r;
}

// The lower-left corner stays put, so bars grow rightwards or upwards whatever fillOrigin says.
// Radial fills pass through unchanged.
Rect Image::FilledRect(const Rect& shape) const {
    Rect r = shape;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) r.width *= amount;
    if (fillMethod == FillMethod::Vertical) r.height *= amount;
    return r;
}

Vector2 Image::UvAt(Vector2 p, const Rect& shape) const {
    if (!sprite) return GlyphAtlas::kSolidPixel;
    // A partly filled bar shows the matching part of its sprite, not a squeezed whole.
    const float su0 = sprite->u0, sv0 = sprite->v0, su1 = sprite->u1, sv1 = sprite->v1;
    const float fx = shape.width != 0 ? (p.x - shape.x) / shape.width : 0;
    const float fy = shape.height != 0 ? (p.y - shape.y) / shape.height : 0;
    // The v axis is flipped: the shape's bottom edge takes v1 and its top edge v0.
    return {su0 + (su1 - su0) * fx, sv1 - (sv1 - sv0) * fy};
}

void Image::Populate(UiMesh& mesh, const GraphicContext& context) {
    const Color c = FinalColor(context);
    if (c.a <= 0.0f) return;
    if (fillMethod != FillMethod::None && fillAmount <= 0.0f) return;
    // Plain colours come from the glyph atlas's solid block, so they batch with text.
    mesh.SetTexture(sprite ? sprite->texture.get() : GlyphAtlas::Shared().Texture().get());
    const Rect shape = ShapeRect(context.rect);
    const Rect drawn = FilledRect(shape);
    // A full radial fill has nothing cut away and takes the ordinary quad path below.
    const bool radial = fillMethod == FillMethod::Radial360 && fillAmount < 1.0f;
    if (radial) {
        PopulateRadialFill(mesh, shape, drawn, c, context.pixelsPerUnit);
        return;
    }
    const Vector2 topLeft = UvAt({drawn.x, drawn.y + drawn.height}, shape);
    const Vector2 bottomRight = UvAt({drawn.x + drawn.width, drawn.y}, shape);
    // The rounded quad is also told the size of one screen pixel in canvas units; the floor on
    // pixelsPerUnit avoids dividing by zero.
    if (cornerRadius <= 0.0f)
        mesh.AddQuad(drawn, c, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    else
        mesh.AddRoundedQuad(drawn, cornerRadius, 1.0f / std::max(context.pixelsPerUnit, 1e-3f), c, topLeft.x,
                            topLeft.y, bottomRight.x, bottomRight.y);
}

// The swept part of the (perhaps rounded) rectangle, as a fan from its centre.
void Image::PopulateRadialFill(UiMesh& mesh, const Rect& shape, const Rect& drawn, const Color& c,
                               float pixelsPerUnit) {
    // About one segment per three pixels of arc keeps corners round at any size.
    const float radiusPixels = cornerRadius * pixelsPerUnit;
    // A radius of 30 pixels gives 10 segments; from 46 pixels up the count stays at 16.
    const int segments = std::clamp(static_cast<int>(std::ceil(radiusPixels / 3.0f)), 2, 16);
    RoundedOutline(drawn, cornerRadius, segments, outline);
    const float sweep = 360.0f * std::clamp(fillAmount, 0.0f, 1.0f) * (fillClockwise ? -1.0f : 1.0f);
    RadialFan(outline, drawn.Center(), StartAngle(fillOrigin), sweep, fan);
    uvs.clear();
    // One coordinate per fan point in the same order, since AddFan receives the two lists side by
    // side.
    for (const Vector2 p : fan) uvs.push_back(UvAt(p, shape));
    mesh.AddFan(fan, uvs, c);
}

}  // namespace engine::ui
