#pragma once
// Shortcuts for building menus in code: each makes a UI object with the
// usual components set up, under a parent, and returns them. The results
// are ordinary components; change any field afterwards.
//
//   auto canvas = ui::CreateCanvas(scene, "MainCanvas", {1080, 1920}, 0.0f);
//   auto play = ui::CreateButton(canvas.object, "PlayButton", {360, 160}, kGreen, "", "A");
//   play.rect.AnchorAt({0.5f, 0.25f});
//   play.button.onClick.Attach(this, [this] { MainMenuPlayClicked(); });
#include <string>
#include <string_view>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine::ui {

// A UI object: a RectTransform of the given size, centred in its parent.
RectTransform& CreateUiObject(SceneObject& parent, std::string name, Vector2 size = {100.0f, 100.0f});

struct CanvasParts {
    SceneObject& object;
    Canvas& canvas;
    CanvasScaler& scaler;
    RectTransform& rect;
};
CanvasParts CreateCanvas(Scene& scene, std::string name, Vector2 referenceResolution, float matchWidthOrHeight,
                         int sortOrder = 0);

// The pointer dispatch of a scene; one per scene.
EventSystem& CreateEventSystem(Scene& scene, std::string name = "EventSystem");

Image& CreateImage(SceneObject& parent, std::string name, const Color& color, Vector2 size = {100.0f, 100.0f});
// An image that covers its parent entirely (backgrounds, overlays, dimmers).
Image& CreateFullScreenImage(SceneObject& parent, std::string name, const Color& color);
RawImage& CreateRawImage(SceneObject& parent, std::string name, Vector2 size);

Text& CreateText(SceneObject& parent, std::string name, std::string_view text, float fontSize, const Color& color,
                 Vector2 size = {400.0f, 100.0f}, TextAnchor alignment = TextAnchor::MiddleCenter);
// An icon caption: one letter of the icon table in the icon font.
Text& CreateIcon(SceneObject& parent, std::string name, std::string_view glyph, float fontSize, const Color& color,
                 Vector2 size = {150.0f, 150.0f});

struct ButtonParts {
    Button& button;
    Image& background;  // also what catches the tap
    RectTransform& rect;
    Text* label;  // null without a label
    Text* icon;   // null without an icon
};
// A button with a rounded background, an optional icon (left of the label
// when both are given) and an optional label.
ButtonParts CreateButton(SceneObject& parent, std::string name, Vector2 size, const Color& background,
                         std::string_view label = {}, std::string_view icon = {}, float fontSize = 56.0f,
                         const Color& textColor = Color(1.0f));

struct ToggleParts {
    Toggle& toggle;
    Image& background;
    Image& checkmark;
};
ToggleParts CreateToggle(SceneObject& parent, std::string name, Vector2 size, const Color& background,
                         const Color& checkmark);

struct ScrollParts {
    ScrollRect& scroll;
    RectTransform& viewport;  // clips; carries the scroll area and a transparent image that catches drags
    RectTransform& content;
    GridLayoutGroup& grid;    // on the content
};
// A clipped scroll area whose content is a grid; horizontal lists grow to the right, vertical ones down.
ScrollParts CreateScrollArea(SceneObject& parent, std::string name, Vector2 size, bool horizontal,
                             Vector2 cellSize);

}  // namespace engine::ui
