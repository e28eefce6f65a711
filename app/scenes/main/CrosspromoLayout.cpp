/*
 * Builds the cross-promotion panel once, hidden, and hands its parts to the UIManager. The picture
 * and the close button are children of the frame, so they follow it when it is resized. Their taps
 * go to the CrosspromoAdScript that sits on the panel itself.
 */
#include "app/scenes/main/CrosspromoLayout.h"

#include "platform/ui/UiBuilder.h"
#include "ui/CrosspromoAdScript.h"
#include "ui/UIManager.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

const Color kBackdrop{0.0f, 0.0f, 0.0f, 0.8f};
const Color kFrame{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCloseButton = engine::Color32{232, 76, 61, 255}.ToColor();
constexpr float kFrameWidth = 10.0f;
constexpr float kFrameCorner = 28.0f;
constexpr float kCloseButtonSize = 130.0f;
constexpr const char* kCloseGlyph = UIManager::ICON_CLOSE;

}  // namespace

void BuildCrosspromoMenu(engine::SceneObject& safeArea, UIManager& menus) {
    ui::RectTransform& panel = ui::CreateUiObject(safeArea, "CrosspromoMenu");
    panel.Stretch();
    CrosspromoAdScript& script = panel.Object().AddComponent<CrosspromoAdScript>();
    // The backdrop takes the touches that miss the picture, so the menu under it stays still.
    ui::CreateFullScreenImage(panel.Object(), "CrosspromoBackdrop", kBackdrop);

    ui::Image& frame = ui::CreateImage(panel.Object(), "CrosspromoAdFrame", kFrame, {918.0f, 1632.0f});
    frame.cornerRadius = kFrameCorner;
    ui::RawImage& picture = ui::CreateRawImage(frame.Object(), "CrosspromoAdImage", {100.0f, 100.0f});
    ui::RectTransform& pictureRect = picture.GetRectTransform();
    // Stretching replaces the 100 by 100 start size, and the offsets then leave the frame showing
    // as a border: in a 918 by 1632 frame the picture is 898 by 1612.
    pictureRect.Stretch();
    pictureRect.SetOffsetMin({kFrameWidth, kFrameWidth});
    pictureRect.SetOffsetMax({-kFrameWidth, -kFrameWidth});
    ui::Button& tap = picture.Object().AddComponent<ui::Button>();
    tap.targetGraphic = &picture;
    tap.onClick.Attach(&script, [&script] { script.AdClicked(); });

    ui::ButtonParts close = ui::CreateButton(frame.Object(), "CrosspromoCloseButton",
                                             {kCloseButtonSize, kCloseButtonSize}, kCloseButton, {}, kCloseGlyph, 64.0f);
    close.background.cornerRadius = kCloseButtonSize * 0.5f;
    // The button's centre sits 26 units (130 * 0.2) in from the frame's corner on both axes, so
    // with a half size of 65 it sticks out 39 units past the edges.
    close.rect.AnchorAt({1.0f, 1.0f});
    close.rect.pivot = {0.5f, 0.5f};
    close.rect.anchoredPosition = {-kCloseButtonSize * 0.2f, -kCloseButtonSize * 0.2f};
    close.button.onClick.Attach(&script, [&script] { script.CloseClicked(); });

    menus.crosspromoMenu = &panel.Object();
    menus.crosspromoAdImage = &picture;
    // Despite its name this is the frame's rect, not the picture's: sizing it carries the border,
    // picture and close button along.
    menus.crosspromoAdImageRect = &frame.GetRectTransform();
    panel.Object().SetActive(false);
}
