/*
 * Builds a second camera under the game camera and a separate 1080 by 1920 canvas with the title
 * and score card, and leaves both inactive. The score labels are handed to the UIManager, which
 * gets them without text, while the cameras, canvas and scaler go to the ScreenshotManager. Both
 * managers keep plain pointers, so these objects must live as long as the managers use them.
 */
#include "app/scenes/main/SharePictureLayout.h"

#include <algorithm>
#include <string>

#include "app/frame/GameConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "ui/ScreenshotManager.h"
#include "ui/UIManager.h"

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.78f, 0.24f, 1.0f};
const Color kCard{0.07f, 0.11f, 0.21f, 0.86f};
const Color kTitleShadow{0.05f, 0.1f, 0.2f, 0.45f};

constexpr Vector2 kTitleAt{0.0f, 640.0f};
constexpr Vector2 kCardSize{880.0f, 620.0f};
constexpr Vector2 kCardAt{0.0f, 60.0f};

ui::Text& Label(engine::SceneObject& parent, const char* name, float size, Vector2 box, Vector2 at,
                ui::FontFace face, const Color& color = kWhite) {
    ui::Text& label = ui::CreateText(parent, name, "", size, color, box);
    label.face = face;
    label.settings.wrap = false;
    label.settings.autoSize = true;
    // Long text stays on one line and shrinks to fit its box, but no further than half size: the
    // 240 score label stops at 120.
    label.settings.minFontSize = size * 0.5f;
    label.GetRectTransform().anchoredPosition = at;
    return label;
}

void BuildTitle(engine::SceneObject& root) {
    const std::string name = GameConfig::GAME_NAME;
    std::string upper(name.size(), ' ');
    // The character goes in as unsigned char because std::toupper is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    ui::Text& shadow = Label(root, "ShareTitleShadow", 150.0f, {1000, 200}, kTitleAt + Vector2{8, -8},
                             ui::FontFace::Display, kTitleShadow);
    shadow.SetText(upper);
    Label(root, "ShareTitle", 150.0f, {1000, 200}, kTitleAt, ui::FontFace::Display).SetText(upper);
}

// Label positions are relative to the card. With centred boxes they do not overlap: the level
// spans y 170 to 270, the score -130 to 150 and the best score -260 to -160, all within the card's
// half height of 310.
void BuildScoreCard(engine::SceneObject& root, UIManager& menus) {
    ui::Image& card = ui::CreateImage(root, "ShareScoreCard", kCard, kCardSize);
    card.cornerRadius = 56.0f;
    card.GetRectTransform().anchoredPosition = kCardAt;
    engine::SceneObject& c = card.Object();
    menus.shareScreenshotLevelLabel = &Label(c, "ShareLevel", 64.0f, {800, 100}, {0, 220}, ui::FontFace::Bold);
    menus.shareScreenshotScoreLabel = &Label(c, "ShareScore", 240.0f, {820, 280}, {0, 10}, ui::FontFace::Display);
    menus.shareScreenshotBestScoreLabel =
        &Label(c, "ShareBestScore", 64.0f, {800, 100}, {0, -210}, ui::FontFace::Regular, kGold);
}

}  // namespace

void BuildSharePicture(engine::Scene& scene, UIManager& menus, ScreenshotManager& screenshots, engine::Camera& mainCamera) {
    // On the game camera, so it sees the track from where the player did.
    engine::SceneObject& cameraObject = engine::SceneObject::Create("ScreenshotCamera", &mainCamera.Object());
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    // Depth and clip planes are copied once, so a later change on the game camera does not reach
    // this one. Position and rotation follow through the parent.
    camera.depth = mainCamera.depth;
    camera.nearClip = mainCamera.nearClip;
    camera.farClip = mainCamera.farClip;
    cameraObject.SetActive(false);

    ui::CanvasParts canvas = ui::CreateCanvas(scene, "ScreenshotCanvas", {1080.0f, 1920.0f}, 0.0f);
    canvas.canvas.inputEnabled = false;
    // A missing "UI" layer gives a negative number, which is raised to the default layer 0.
    canvas.object.layer = std::max(0, engine::Engine::Get().GetLayers().NameToLayer("UI"));
    BuildTitle(canvas.object);
    BuildScoreCard(canvas.object, menus);
    canvas.object.SetActive(false);

    screenshots.mainCamera = &mainCamera;
    screenshots.screenshotCamera = &camera;
    screenshots.screenshotCanvas = &canvas.canvas;
    screenshots.screenshotScaler = &canvas.scaler;
}
