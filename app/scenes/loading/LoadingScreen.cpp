/*
 * Draws the loading screen from LoadingManager's fields and plays its sounds. BuildLoadingScreen
 * creates the canvas from back to front, fills in the screen's widget pointers and registers the
 * screen as the manager's view; from then on the manager calls Show after its changes. In the
 * other direction, the screen passes the canvas config's event on to CanvasConfigured, which sets
 * the loading in motion. The manager outlives the scene, so OnDestroy takes back the pointers it
 * was given.
 */
#include "app/scenes/loading/LoadingScreen.h"

#include "app/frame/GameConfig.h"
#include "app/scenes/loading/ConsentPopup.h"
#include "device/AudioManager.h"
#include "platform/ui/UiBuilder.h"
#include "services/AdConsentManager.h"
#include "ui/CanvasConfig.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

// Layout of the loading screen, in units of the 1080 x 1920 reference canvas.
constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};
constexpr float kMatchWidthOrHeight = 0.0f;  // phones differ in height; keep the width
const Color kBackgroundColor = engine::Color32{18, 30, 44, 255}.ToColor();
const Color kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kTitleFontSize = 150.0f;
constexpr Vector2 kTitlePosition{0.0f, 260.0f};
constexpr float kBarHeight = 36.0f;
constexpr float kBarFramePadding = 10.0f;
constexpr Vector2 kBarPosition{0.0f, -180.0f};
const Color kBarFrameColor = engine::Color32{255, 255, 255, 40}.ToColor();
// The colour the overlay ends on, so the bar matches the final fade.
const Color kBarColor = GameConfig::COLOR_TRANSITION_FULL.ToColor();
constexpr float kLabelFontSize = 60.0f;
constexpr Vector2 kLabelPosition{0.0f, -270.0f};
constexpr Vector2 kLabelSize{400.0f, 90.0f};
const Color kLabelColor{1.0f, 1.0f, 1.0f, 0.9f};

void BuildProgressBar(engine::SceneObject& parent, LoadingScreen& screen) {
    // The frame adds its padding on both sides: 385 + 20 by 36 + 20 gives 405 x 56 units.
    const Vector2 frameSize{LoadingManager::progressBarMax + 2 * kBarFramePadding, kBarHeight + 2 * kBarFramePadding};
    ui::Image& frame = ui::CreateImage(parent, "ProgressBarFrame", kBarFrameColor, frameSize);
    frame.cornerRadius = frameSize.y * 0.5f;
    frame.GetRectTransform().anchoredPosition = kBarPosition;
    frame.raycastTarget = false;

    // Grows to the right from the frame's inner left edge.
    ui::Image& bar = ui::CreateImage(frame.Object(), "ProgressBar", kBarColor, {1.0f, kBarHeight});
    ui::RectTransform& rect = bar.GetRectTransform();
    // Show changes nothing but the bar's width, so the pivot must sit at the left edge; with a
    // centred pivot the bar would grow both ways. At its full 385 units it stops 10 short of the
    // frame's right edge.
    rect.anchorMin = rect.anchorMax = rect.pivot = Vector2(0.0f, 0.5f);
    rect.anchoredPosition = {kBarFramePadding, 0.0f};
    bar.cornerRadius = kBarHeight * 0.5f;
    bar.raycastTarget = false;
    screen.progressBar = &bar;

    ui::Text& label = ui::CreateText(parent, "ProgressLabel", "0%", kLabelFontSize, kLabelColor, kLabelSize);
    label.GetRectTransform().anchoredPosition = kLabelPosition;
    screen.progressLabel = &label;
}

}  // namespace

// Copies the manager's whole state at each call, so a call too many does no harm. Widgets not yet
// set are skipped.
void LoadingScreen::Show(const LoadingManager& loading) {
    if (progressBar) progressBar->GetRectTransform().sizeDelta.x = loading.progressBarWidth;
    if (progressLabel) progressLabel->SetText(loading.progressLabel);
    if (overlay) {
        overlay->color = loading.overlayColor;
        // This runs frame after frame during load and fade, so SetActive is called just when the
        // state differs.
        if (overlay->Object().ActiveSelf() != loading.overlayVisible) overlay->Object().SetActive(loading.overlayVisible);
    }
    // The manager turns input off as the main scene starts to load, and the event system follows
    // here.
    if (canvasEventSystem && canvasEventSystem->Enabled() != loading.canvasInputEnabled)
        canvasEventSystem->SetEnabled(loading.canvasInputEnabled);
}

void LoadingScreen::PlayLoadingTick(float pitch) {
    // It restarts for every new percent.
    AudioManager& audio = AudioManager::Instance();
    audio.StopSound(SOUND::LOADING);
    // The pitch is the progress plus 0.5: 0.7 at 20 percent, 1.3 at 80 percent.
    audio.SetPitch(SOUND::LOADING, pitch);
    audio.PlaySound(SOUND::LOADING);
}

void LoadingScreen::PlayLoadingComplete() {
    AudioManager& audio = AudioManager::Instance();
    // Cuts off the last tick so that it does not sound into the chime.
    audio.StopSound(SOUND::LOADING);
    audio.PlaySound(SOUND::LOADING_COMPLETE);
}

void LoadingScreen::OnEnable() {
    // The event is static and outlives this screen, so OnDisable must detach the handler. The
    // handler tests for the manager first, since Instance() would create one.
    CanvasConfig::OnCanvasConfigUpdated.Attach(this, [] {
        if (LoadingManager::HasInstance()) LoadingManager::Instance().CanvasConfigured();
    });
}

void LoadingScreen::OnDisable() { CanvasConfig::OnCanvasConfigUpdated.Detach(this); }

void LoadingScreen::OnDestroy() {
    // The popup goes with this scene, and the consent manager must not keep pointers into it.
    ForgetConsentPopup();
    // The manager outlives this scene; it must not keep showing through us.
    if (LoadingManager::HasInstance() && LoadingManager::Instance().view == this)
        LoadingManager::Instance().view = nullptr;
}

// Expects the managers to be in the scene already, as it binds the popup to the consent manager
// and the screen to the loading manager.
LoadingScreen& BuildLoadingScreen(engine::Scene& scene, LoadingManager& loading) {
    ui::CanvasParts canvas = ui::CreateCanvas(scene, "LoadingCanvas", kReferenceResolution, kMatchWidthOrHeight);
    LoadingScreen& screen = canvas.object.AddComponent<LoadingScreen>();
    screen.canvas = &canvas.canvas;

    ui::CreateFullScreenImage(canvas.object, "Background", kBackgroundColor);

    // Content stays inside the safe area; the canvas config places and shows it.
    ui::RectTransform& safeArea = ui::CreateUiObject(canvas.object, "SafeArea");
    safeArea.Stretch();
    safeArea.Object().SetActive(false);
    ui::Text& title = ui::CreateText(safeArea.Object(), "Title", GameConfig::GAME_NAME, kTitleFontSize, kTitleColor,
                                     {1000.0f, 220.0f});
    // The game's name in the display face, as on the main menu.
    title.face = ui::FontFace::Display;
    title.GetRectTransform().anchoredPosition = kTitlePosition;
    BuildProgressBar(safeArea.Object(), screen);
    // Comes after the title and the bar, so the popup covers them when shown.
    BuildConsentPopup(safeArea.Object(), AdConsentManager::Instance());

    // Last child: drawn over everything, the safe area included.
    ui::Image& overlay = ui::CreateFullScreenImage(canvas.object, "Overlay", GameConfig::COLOR_TRANSITION_TRANSPARENT.ToColor());
    // Stays hidden until the main scene has loaded; then LoadingManager sets overlayVisible and
    // the fade starts.
    overlay.Object().SetActive(false);
    screen.overlay = &overlay;

    CanvasConfig& config = canvas.object.AddComponent<CanvasConfig>();
    config.canvas = &canvas.canvas;
    config.canvasScaler = &canvas.scaler;
    config.matchHeightOnWiderScreens = true;  // a tablet or a landscape window keeps the title on screen
    config.canvasRectTransform = &canvas.rect;
    config.safeAreaRect = &safeArea.Object();
    screen.canvasConfig = &config;

    screen.canvasEventSystem = &ui::CreateEventSystem(scene, "LoadingEventSystem");
    // While view was null the manager's refreshes drew nothing, so Show is called once here to
    // catch up with its current state.
    loading.view = &screen;
    screen.Show(loading);
    return screen;
}
