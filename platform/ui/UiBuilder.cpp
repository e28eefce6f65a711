/*
 * Builds ready-made UI objects out of smaller ones: CreateUiObject makes the object and its
 * rectangle, CreateImage and CreateText add a graphic, and the button, toggle and scroll area are
 * put together from those. Values are set on the components right after they are added, and later
 * steps override earlier defaults, so the order within a function matters. The results are
 * references and pointers to components of the scene's objects, so they are of use only while
 * those objects live.
 */
#include "platform/ui/UiBuilder.h"

namespace engine::ui {

RectTransform& CreateUiObject(SceneObject& parent, std::string name, Vector2 size) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    // A child takes its parent's layer only at this moment; changing the parent's later does not
    // reach it through this code.
    object.layer = parent.layer;
    // A rectangle is added only if the new object has none yet, so there are never two.
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->sizeDelta = size;
    return *rect;
}

CanvasParts CreateCanvas(Scene& scene, std::string name, Vector2 referenceResolution, float match, int sortOrder) {
    // A canvas is made directly in the scene, with no parent to take a layer from, so it does not
    // go through CreateUiObject.
    SceneObject& object = scene.CreateObject(std::move(name));
    RectTransform& rect = object.AddComponent<RectTransform>();
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.referenceResolution = referenceResolution;
    scaler.matchWidthOrHeight = match;
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    return {object, canvas, scaler, rect};
}

EventSystem& CreateEventSystem(Scene& scene, std::string name) {
    return scene.CreateObject(std::move(name)).AddComponent<EventSystem>();
}

Image& CreateImage(SceneObject& parent, std::string name, const Color& color, Vector2 size) {
    RectTransform& rect = CreateUiObject(parent, std::move(name), size);
    Image& image = rect.Object().AddComponent<Image>();
    image.color = color;
    return image;
}

Image& CreateFullScreenImage(SceneObject& parent, std::string name, const Color& color) {
    Image& image = CreateImage(parent, std::move(name), color);
    // Replaces the default size of 100 by 100 that CreateImage has just set.
    image.GetRectTransform().Stretch();
    return image;
}

RawImage& CreateRawImage(SceneObject& parent, std::string name, Vector2 size) {
    RectTransform& rect = CreateUiObject(parent, std::move(name), size);
    return rect.Object().AddComponent<RawImage>();
}

Text& CreateText(SceneObject& parent, std::string name, std::string_view value, float fontSize, const Color& color,
                 Vector2 size, TextAnchor alignment) {
    RectTransform& rect = CreateUiObject(parent, std::move(name), size);
    Text& text = rect.Object().AddComponent<Text>();
    text.SetText(value);
    text.color = color;
    text.settings.fontSize = fontSize;
    text.settings.alignment = alignment;
    return text;
}

Text& CreateIcon(SceneObject& parent, std::string name, std::string_view glyph, float fontSize, const Color& color,
                 Vector2 size) {
    Text& icon = CreateText(parent, std::move(name), glyph, fontSize, color, size);
    // Text builds its layout on first use, so changing the face after SetText costs no second
    // build.
    icon.face = FontFace::Icons;
    icon.settings.wrap = false;
    return icon;
}

ButtonParts CreateButton(SceneObject& parent, std::string name, Vector2 size, const Color& background,
                         std::string_view label, std::string_view icon, float fontSize, const Color& textColor) {
    // The name is copied, not moved, because the children's names are made from it below.
    Image& image = CreateImage(parent, name, background, size);
    // A quarter of the shorter side: 40 for a button of 360 by 160.
    image.cornerRadius = std::min(size.x, size.y) * 0.25f;
    SceneObject& object = image.Object();
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    Text* iconText = nullptr;
    Text* labelText = nullptr;
    const bool both = !label.empty() && !icon.empty();
    if (!icon.empty()) {
        // An icon on its own is drawn larger: 78.4 instead of 56 at the default font size.
        iconText = &CreateIcon(object, name + "Icon", icon, fontSize * (both ? 1.0f : 1.4f), textColor);
        RectTransform& r = iconText->GetRectTransform();
        r.Stretch();
        if (both) {
            // Next to a label, the icon has the left 30% of the button and the label the rest: 108
            // and 252 units at a width of 360. Both anchors are changed after Stretch, which would
            // otherwise undo them.
            r.anchorMax.x = 0.3f;
        }
    }
    if (!label.empty()) {
        labelText = &CreateText(object, name + "Label", label, fontSize, textColor);
        RectTransform& r = labelText->GetRectTransform();
        r.Stretch();
        if (both) r.anchorMin.x = 0.3f;
        labelText->settings.autoSize = true;
        // A long label shrinks to half its size at most, 28 for the default 56.
        labelText->settings.minFontSize = fontSize * 0.5f;
    }
    return {button, image, image.GetRectTransform(), labelText, iconText};
}

ToggleParts CreateToggle(SceneObject& parent, std::string name, Vector2 size, const Color& background,
                         const Color& checkmark) {
    Image& back = CreateImage(parent, name, background, size);
    back.cornerRadius = std::min(size.x, size.y) * 0.2f;
    Image& check = CreateImage(back.Object(), name + "Checkmark", checkmark);
    RectTransform& r = check.GetRectTransform();
    r.Stretch();
    // Leaves a fifth of the size free on each side: in a box of 100 by 100 the tick is 60 by 60.
    // Its corner radius shrinks by the same factor, from 20 to 12.
    r.SetOffsetMin(size * 0.2f);
    r.SetOffsetMax(-size * 0.2f);
    check.cornerRadius = back.cornerRadius * 0.6f;
    // The tick lies over the background, which is the part meant to catch the click.
    check.raycastTarget = false;
    Toggle& toggle = back.Object().AddComponent<Toggle>();
    toggle.targetGraphic = &back;
    toggle.graphic = &check.Object();
    // The value is already false, so this only runs ShowGraphic, which hides the tick. It has to
    // come after graphic is set.
    toggle.SetIsOn(false, false);
    return {toggle, back, check};
}

ScrollParts CreateScrollArea(SceneObject& parent, std::string name, Vector2 size, bool horizontal,
                             Vector2 cellSize) {
    // The transparent image makes the empty parts of the viewport draggable too.
    Image& back = CreateImage(parent, name, Color(0.0f), size);
    SceneObject& viewport = back.Object();
    viewport.AddComponent<RectMask>();
    RectTransform& content = CreateUiObject(viewport, name + "Content", size);
    const Vector2 corner = horizontal ? Vector2(0.0f, 0.5f) : Vector2(0.5f, 1.0f);
    // With anchors and pivot on the same point, the starting edge stays put when the content is
    // resized: a horizontal list going from 300 to 900 wide gains all 600 on the right.
    content.anchorMin = content.anchorMax = content.pivot = corner;
    GridLayoutGroup& grid = content.Object().AddComponent<GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.childAlignment = TextAnchor::MiddleCenter;
    grid.constraint = horizontal ? GridLayoutGroup::Constraint::FixedRowCount
                                 : GridLayoutGroup::Constraint::FixedColumnCount;
    // One row for a horizontal list, one column for a vertical one; a caller can raise this
    // through the returned grid.
    grid.constraintCount = 1;
    grid.startAxis = horizontal ? GridLayoutGroup::Axis::Vertical : GridLayoutGroup::Axis::Horizontal;
    // The scroll area sits on the viewport, which stays still, and moves the content along one
    // axis only.
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = horizontal;
    scroll.vertical = !horizontal;
    return {scroll, back.GetRectTransform(), content, grid};
}

}  // namespace engine::ui
