/*
 * Keeps one static list of enabled canvases, sorted when asked for, and converts between screen
 * pixels with y down and canvas units with y up. The conversions work out screen size and scale
 * afresh on each call, so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"

namespace engine::ui {

namespace {

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Each enabling takes a new number, so a canvas switched off and on again moves above others of
// equal sortOrder.
uint64_t nextEnableOrder = 1;

// Parents go before children, so a nested grid is laid out after the outer one. A disabled grid
// does not stop the descent; an inactive object does.
void ApplyLayoutGroups(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid && grid->Enabled()) grid->ApplyLayout();
    for (Transform* child : object.GetTransform().Children()) ApplyLayoutGroups(child->Object());
}

}  // namespace

void Canvas::Awake() {
    if (!Object().GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    enableOrder = nextEnableOrder++;
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

// Returns the live list itself: enabling or disabling a canvas while iterating over it invalidates
// the iteration.
const std::vector<Canvas*>& Canvas::AllInDrawOrder() {
    std::vector<Canvas*>& canvases = EnabledCanvases();
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enableOrder < b->enableOrder;
    });
    return canvases;
}

Vector2 Canvas::ScreenSize() const {
    const Vector2 screen(static_cast<float>(Application::ScreenWidth()),
                         static_cast<float>(Application::ScreenHeight()));
    if (screen.x > 0 && screen.y > 0) return screen;
    if (const auto* scaler = Object().GetComponent<CanvasScaler>()) return scaler->referenceResolution;
    return {1080.0f, 1920.0f};
}

float Canvas::ScaleFactor() const {
    const auto* scaler = Object().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixels) const {
    const float scale = ScaleFactor();
    // On a screen 1920 pixels high at scale 2, pixel (200, 1720) becomes canvas point (100, 100).
    return {pixels.x / scale, (ScreenSize().y - pixels.y) / scale};
}

Vector2 Canvas::CanvasToScreen(Vector2 point) const {
    const float scale = ScaleFactor();
    return {point.x * scale, ScreenSize().y - point.y * scale};
}

ui::Rect Canvas::CanvasToScreen(const ui::Rect& r) const {
    // The flip makes the upper canvas edge the smaller pixel y, so the pixel rectangle starts from
    // y + height.
    const Vector2 topLeft = CanvasToScreen(Vector2(r.x, r.y + r.height));
    const float scale = ScaleFactor();
    return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
}

RectTransform& Canvas::RootRect() const {
    auto* rect = Object().GetComponent<RectTransform>();
    if (!rect) rect = &Object().AddComponent<RectTransform>();
    return *rect;
}

RectTransform::Placement Canvas::RootPlacement() const {
    const Vector2 size = Size();
    // The rectangle is measured from its own middle: a 1080 by 1920 canvas starts at (-540, -960).
    return {{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, size * 0.5f, size * 0.5f};
}

void Canvas::UpdateLayout() { ApplyLayoutGroups(Object()); }

}  // namespace engine::ui
