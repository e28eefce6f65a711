/*
 * Builds the main scene's canvas in code: the menus, the HUD, the popups and the overlays.
 * BuildMainMenuLayout is the entry point. It registers the coin pictures, creates the canvas and
 * its safe area, and runs the panel builders from back to front. Small helpers give buttons,
 * labels and windows their common look, while the builders place them, tie clicks to UIManager
 * methods and store pointers in UIManager's fields. The list of panels is gathered last, because
 * it dereferences the pointers the builders have stored. CoinSymbolTemplate stands apart and
 * describes a single flying coin for a pool.
 */
#include "app/scenes/main/MainMenuLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/GameConfig.h"
#include "app/scenes/main/CrosspromoLayout.h"
#include "app/scenes/main/InventoryLayout.h"
#include "app/scenes/main/LeaderboardLayout.h"
#include "data/InAppPurchaseManager.h"
#include "data/LocalizationManager.h"
#include "data/Localize.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenAnchor.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiBuilder.h"
#include "ui/AnimatedUIElement.h"
#include "ui/CanvasConfig.h"
#include "ui/Popup.h"
#include "ui/RateGameDialog.h"
#include "ui/TapButton.h"
#include "ui/TimerButton.h"
#include "ui/UIManager.h"

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

// ---- Palette ----
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSoftWhite{1.0f, 1.0f, 1.0f, 0.75f};
const Color kPanel{0.07f, 0.11f, 0.21f, 0.94f};
const Color kPanelLight{0.13f, 0.19f, 0.34f, 1.0f};
// The same colour as the transition overlay at the end of BuildMainMenuLayout, so a change in
// GameConfig moves both.
const Color kTeal = GameConfig::COLOR_TRANSITION_FULL.ToColor();
const Color kGreen{0.27f, 0.76f, 0.42f, 1.0f};
const Color kPink{250 / 255.0f, 30 / 255.0f, 86 / 255.0f, 1.0f};
const Color kBlue{66 / 255.0f, 117 / 255.0f, 248 / 255.0f, 1.0f};
const Color kGold{1.0f, 0.78f, 0.22f, 1.0f};
// Black at 55 percent, so a little under half of what lies behind still shows; kOverlay below lets
// only 14 percent through.
const Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
const Color kOverlay{0.02f, 0.04f, 0.09f, 0.86f};

// ---- Sizes, in canvas units ----
constexpr Vector2 kRoundButton{190.0f, 190.0f};
constexpr Vector2 kWideButton{620.0f, 160.0f};
constexpr float kIconSize = 96.0f;
// Used as a positive or negative offset depending on the corner, so that it points into the
// screen.
constexpr float kCornerMargin = 40.0f;

// ---- Inline coin pictures ----
constexpr const char* kCoinSprite = "coin";
// Both names lead to the same picture; they differ only in the scale given in RegisterCoinSprites.
constexpr const char* kCoinSpriteBig = "coin_big";
constexpr float kCoinSpaceBefore = 0.14f;  // in font sizes

// A gold coin with a darker rim and a small shine, drawn once into a texture.
std::shared_ptr<ui::UiTexture> MakeCoinTexture() {
    // The buffer starts as all zeros, so each pixel the loop skips stays fully transparent.
    constexpr int size = 64;
    std::vector<uint8_t> rgba(size * size * 4, 0);
    // For 64 pixels this is 31.5, halfway between the two middle pixels, which keeps the disc
    // symmetric.
    const float centre = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x - centre, dy = y - centre;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Opacity falls from full to none over the last unit of the radius: at r = 30.5 it is
            // 1, at r = 31 it is 0.5 and the alpha becomes 127, and from r = 31.5 on the pixel is
            // skipped.
            const float edge = std::clamp(31.5f - r, 0.0f, 1.0f);  // soft outer edge
            if (edge <= 0.0f) continue;
            const bool rim = r > 24.0f;
            // A disc of radius about 5.5 set off from the centre by 9 columns and 10 rows. Its
            // farthest point lies about 19 from the centre, so it never reaches the rim that
            // begins at 24.
            const bool shine = (dx + 9.0f) * (dx + 9.0f) + (dy + 10.0f) * (dy + 10.0f) < 30.0f;
            const uint8_t red = shine ? 255 : rim ? 214 : 255;
            const uint8_t green = shine ? 246 : rim ? 150 : 196;
            const uint8_t blue = shine ? 200 : rim ? 30 : 58;
            // Rows lie one after another with four bytes to a pixel: x = 2, y = 1 gives (64 + 2) *
            // 4 = 264.
            uint8_t* p = &rgba[(y * size + x) * 4];
            p[0] = red;
            p[1] = green;
            p[2] = blue;
            p[3] = static_cast<uint8_t>(edge * 255.0f);
        }
    return ui::UiTexture::FromPixels(size, size, std::move(rgba));
}

const ui::Sprite& CoinSprite() {
    // Drawn on the first call and kept from then on, so the coins in texts and the flying coins
    // share one picture however often the scene is built.
    static const ui::Sprite sprite = ui::Sprite::Whole(MakeCoinTexture());
    return sprite;
}

void RegisterCoinSprites() {
    ui::SpriteAsset& sprites = *ui::SpriteAsset::Default();
    const auto put = [&sprites](const char* name, float scale, float spaceBefore) {
        // The sprite asset is shared and may hold the names from an earlier build of this scene.
        // They are then overwritten in place, so building again adds no duplicates.
        if (auto index = sprites.IndexOf(name))
            sprites.Set(*index, name, CoinSprite(), scale, spaceBefore);
        else
            sprites.Add(name, CoinSprite(), scale, spaceBefore);
    };
    // A little air between the amount and its coin.
    put(kCoinSprite, 0.9f, kCoinSpaceBefore);
    // Slightly larger than the font size, where the ordinary coin stays slightly below it.
    put(kCoinSpriteBig, 1.05f, kCoinSpaceBefore);
}

// The name has to be one that RegisterCoinSprites has put into the sprite asset, since the text
// finds the picture by it.
std::string SpriteTag(const char* name) { return std::string("<sprite name=\"") + name + "\">"; }

// ---- Building blocks ----
// The name and the big numbers (score, level badges, coins, prices) are set
// in the display face; everything meant to be read stays in the body face.
ui::Text& Display(ui::Text& text) {
    // Replaces the face that Label or Button has set, so a bold flag on a text that passes through
    // here has no effect.
    text.face = ui::FontFace::Display;
    return text;
}

// An empty rectangle as large as its parent. It has no image of its own, so it neither darkens
// what is behind it nor stands in for a dimmer; panels that need a shade use a full-screen image
// instead.
ui::RectTransform& Panel(engine::SceneObject& parent, const char* name) {
    ui::RectTransform& rect = ui::CreateUiObject(parent, name);
    rect.Stretch();
    return rect;
}

ui::Text& Label(engine::SceneObject& parent, const char* name, std::string_view text, float size, Vector2 box,
                Vector2 at, bool bold = false, const Color& color = kWhite) {
    ui::Text& label = ui::CreateText(parent, name, text, size, color, box);
    label.face = bold ? ui::FontFace::Bold : ui::FontFace::Regular;
    // The offset counts from the label's current anchor. A caller that moves the anchor afterwards
    // has to set the position again, as BuildHud does for the score.
    label.GetRectTransform().anchoredPosition = at;
    return label;
}

ui::ButtonParts Button(engine::SceneObject& parent, const char* name, Vector2 size, Vector2 at, const Color& color,
                       std::string_view icon, std::string_view label = {}, float fontSize = 60.0f) {
    ui::ButtonParts parts = ui::CreateButton(parent, name, size, color, label, icon, fontSize);
    parts.rect.anchoredPosition = at;
    // Only a captioned button gets the bold face. The test also covers icon buttons, for which the
    // label pointer may be null.
    if (!label.empty() && parts.label) parts.label->face = ui::FontFace::Bold;
    return parts;
}

ui::ButtonParts RoundButton(engine::SceneObject& parent, const char* name, Vector2 at, const Color& color,
                            std::string_view icon) {
    ui::ButtonParts parts = Button(parent, name, kRoundButton, at, color, icon, {}, kIconSize / 1.4f);
    // Half of the 190-unit side makes a circle. Callers that change sizeDelta afterwards must set
    // the radius to half the new size as well, because it does not follow by itself.
    parts.background.cornerRadius = kRoundButton.x * 0.5f;
    return parts;
}

// The button pops into place each time its menu shows.
void PopsIn(ui::RectTransform& rect, float delaySeconds, SOUND sound = SOUND::NONE) {
    AnimatedUIElement& element = rect.Object().AddComponent<AnimatedUIElement>();
    element.buttonRect = &rect;
    element.durationIn = 0.3f;
    // OutBack runs a little past the full size and then settles, which gives the pop.
    element.easingIn = engine::Ease::OutBack;
    // Different delays let the buttons of one menu appear one after another.
    element.delayIn = delaySeconds;
    element.soundIn = sound;
}

// A wide rounded button with a big icon that pops in.
ui::Button& PillButton(engine::SceneObject& parent, const char* name, Vector2 size, Vector2 at, const Color& color,
                       const char* icon) {
    ui::ButtonParts parts = Button(parent, name, size, at, color, icon, {}, 90.0f);
    // Half the height turns both ends into half circles: a button 170 units high gets a radius of
    // 85.
    parts.background.cornerRadius = size.y * 0.5f;
    PopsIn(parts.rect, 0.1f);
    return parts.button;
}

// The click calls the handler on the owner, which is held by reference while the handler is
// copied. The UIManager therefore has to outlive the button's clicks.
void Bind(ui::Button& button, UIManager& owner, void (UIManager::*handler)()) {
    button.onClick.Attach(&owner, [&owner, handler] { (owner.*handler)(); });
}

// A rounded window in the middle of a panel.
ui::Image& Window(engine::SceneObject& parent, const char* name, Vector2 size, Vector2 at = {0.0f, 0.0f}) {
    ui::Image& window = ui::CreateImage(parent, name, kPanel, size);
    window.cornerRadius = 56.0f;
    window.GetRectTransform().anchoredPosition = at;
    return window;
}

// A popup: a full-screen dimmer behind a window, inactive until shown.
Popup& MakePopup(engine::SceneObject& parent, const char* name, Vector2 windowSize, ui::Image*& windowOut) {
    ui::RectTransform& root = Panel(parent, name);
    // Made before the window so that it is drawn behind it. It is a sibling of the window, not its
    // parent, so the window can grow and shrink while the dimmer keeps its size.
    ui::Image& dimmer = ui::CreateFullScreenImage(root.Object(), std::string(name) + "Dimmer",
                                                  GameConfig::COLOR_BLACK_TRANSPARENT);
    ui::Image& window = Window(root.Object(), (std::string(name) + "Window").c_str(), windowSize);
    // The Popup sits on the root and is given the dimmer and the window separately, since the two
    // move and fade in different ways.
    Popup& popup = root.Object().AddComponent<Popup>();
    popup.popupBackgroundRect = &dimmer.GetRectTransform();
    popup.popupBackgroundImage = &dimmer;
    popup.popupWindowRect = &window.GetRectTransform();
    // Grows out of the middle with a little overshoot, and shrinks away.
    popup.easingIn = engine::Ease::OutBack;
    // The mirror of the opening curve: it swells slightly before it shrinks.
    popup.easingOut = engine::Ease::InBack;
    // Switching off the root hides the dimmer and the window together, whatever the caller adds to
    // the window later.
    root.Object().SetActive(false);
    // The caller puts its content into this window, so the pointer it passes in must not be used
    // before this call returns.
    windowOut = &window;
    return popup;
}

// ---- The panels ----
void BuildMainMenu(engine::SceneObject& safeArea, UIManager& ui) {
    ui::RectTransform& menu = Panel(safeArea, "MainMenu");
    ui.mainMenu = &menu;
    engine::SceneObject& m = menu.Object();
    // A soft shadow keeps the name readable over the bright demo room.
    ui::Text& shadow =
        Display(Label(m, "TitleShadow", "VELMORA", 150.0f, {1000, 200}, {8, 682}, true, {0.05f, 0.1f, 0.2f, 0.3f}));
    shadow.settings.wrap = false;
    // Made after the shadow and so drawn over it; the shadow lies 8 units to the right and 8
    // lower.
    ui::Text& title = Display(Label(m, "Title", "VELMORA", 150.0f, {1000, 200}, {0, 690}, true));
    title.settings.wrap = false;
    // The ball carousel and the play button under it are drawn over this
    // panel (InventoryLayout).

    ui::ButtonParts gift = RoundButton(m, "GiftButton", {-200, -640}, kPink, UIManager::ICON_GIFT);
    Bind(gift.button, ui, &UIManager::MainMenuGiftClicked);
    ui.mainMenuGiftButton = &gift.rect.GetTransform();
    // The time to the next gift, shown in turn with the gift icon.
    ui::Text& giftTime = ui::CreateText(gift.rect.Object(), "GiftButtonTimer", "", 46.0f, kWhite, {170, 90});
    giftTime.face = ui::FontFace::Bold;
    giftTime.settings.autoSize = true;
    // The countdown may shrink from 46 to 24 units but stays on one line, so it keeps inside the
    // round button.
    giftTime.settings.minFontSize = 24.0f;
    giftTime.settings.wrap = false;
    TimerButton& timer = gift.rect.Object().AddComponent<TimerButton>();
    timer.button = &gift.button;
    // The icon and the label are passed as whole objects so that one can be switched off while the
    // other shows; timerLabel is the text component of that same label.
    timer.icon = &gift.icon->Object();
    timer.label = &giftTime.Object();
    timer.timerLabel = &giftTime;
    ui.mainMenuGiftTimerButton = &timer;

    ui::ButtonParts settings = RoundButton(m, "SettingsButton", {200, -640}, kBlue, UIManager::ICON_SETTINGS);
    Bind(settings.button, ui, &UIManager::MainMenuSettingsClicked);
    ui.mainMenuSettingsButton = &settings.rect.GetTransform();
    // Like the other menus, it is left inactive, so building the scene does not by itself put it
    // on screen.
    menu.Object().SetActive(false);
}

void BuildSignInButton(engine::SceneObject& safeArea, UIManager& ui) {
    // Not part of the main menu: it also shows in the pause and game-end menus.
    // Its caption says whether a tap signs in or out.
    ui::ButtonParts signIn = Button(safeArea, "SignInButton", {330, 110}, {0, 0}, kPanelLight,
                                    UIManager::ICON_GOOGLE_PLAY_GAMES, LocalizationManager::Get("SIGN_IN"), 44.0f);
    signIn.background.cornerRadius = 55.0f;
    // The caption changes in length between languages and between its two meanings, so it shrinks
    // to as little as 24 units instead of wrapping.
    signIn.label->settings.autoSize = true;
    signIn.label->settings.minFontSize = 24.0f;
    signIn.label->settings.wrap = false;
    // Anchored to the bottom left corner, from which positive offsets lead inwards. The anchor is
    // set before the position because the position counts from it.
    signIn.rect.AnchorAt({0.0f, 0.0f});
    signIn.rect.anchoredPosition = {kCornerMargin, kCornerMargin};
    Bind(signIn.button, ui, &UIManager::MainMenuGooglePlayGamesClicked);
    ui.mainMenuGooglePlayGamesButton = &signIn.button;
    // The button and its label are both kept, because the caption changes apart from whether the
    // button can be pressed.
    ui.mainMenuGooglePlayGamesButtonSigninLabel = signIn.label;
    signIn.rect.Object().SetActive(false);

    // The games service's screen recorder; greyed while it cannot record here.
    ui::ButtonParts record = RoundButton(safeArea, "ScreenRecordButton", {0, 0}, kPanelLight, UIManager::ICON_RECORD);
    // Smaller than the usual round button, so the radius below is halved from 120 again.
    record.rect.sizeDelta = {120, 120};
    record.background.cornerRadius = 60.0f;
    record.rect.AnchorAt({1.0f, 0.0f});
    record.rect.anchoredPosition = {-kCornerMargin, kCornerMargin};
    record.button.colors.disabled = {0.45f, 0.47f, 0.52f, 0.6f};
    // Tints only the icon; the button's own disabled colour above is left to show that recording
    // is unavailable.
    if (record.icon) record.icon->color = {1.0f, 0.35f, 0.35f, 1.0f};
    Bind(record.button, ui, &UIManager::ScreenrecordClicked);
    ui.screenrecordButton = &record.button;
    ui.screenrecordButtonIcon = record.icon;
    record.rect.Object().SetActive(false);
}

void BuildLevelBar(engine::SceneObject& hud, UIManager& ui) {
    // The two discs sit at 215 units on either side and are 104 wide, so they reach 267 from the
    // middle and stay inside the bar's half width of 280.
    ui::RectTransform& bar = ui::CreateUiObject(hud, "LevelBar", {560.0f, 110.0f});
    // Below the top row, where the pause button and the coin counter sit.
    bar.AnchorAt({0.5f, 1.0f});
    bar.anchoredPosition = {0, -200};
    ui::Image& track = ui::CreateImage(bar.Object(), "LevelBarTrack", {1, 1, 1, 0.28f},
                                       {UIManager::levelProgressBarWidth, 30.0f});
    track.cornerRadius = 15.0f;
    // Starts with no width at all and is a child of the track, so its left end stays on the
    // track's left end.
    ui::Image& fill = ui::CreateImage(track.Object(), "LevelBarFill", kWhite, {0.0f, 30.0f});
    fill.cornerRadius = 15.0f;
    ui::RectTransform& fillRect = fill.GetRectTransform();
    // With anchor and pivot on the left edge, a greater width extends the fill to the right only.
    // With a centred pivot, 100 units would spread 50 to each side.
    fillRect.anchorMin = fillRect.anchorMax = fillRect.pivot = {0.0f, 0.5f};
    ui.levelProgressBarRectTransform = &fillRect;
    // The first pass makes the current level's disc on the left, the second the next level's disc
    // on the right. They differ only in name, colour, side and the field that keeps the label.
    for (const bool next : {false, true}) {
        ui::Image& disc = ui::CreateImage(bar.Object(), next ? "NextLevel" : "CurrentLevel", next ? kPanelLight : kTeal,
                                          {104, 104});
        disc.cornerRadius = 52.0f;
        disc.GetRectTransform().anchoredPosition = {next ? 215.0f : -215.0f, 0.0f};
        ui::Text& number = ui::CreateText(disc.Object(), next ? "NextLevelLabel" : "CurrentLevelLabel", "", 56.0f,
                                          kWhite, {90, 104});
        Display(number);
        // Long level numbers shrink to one line inside the disc.
        number.settings.wrap = false;
        number.settings.autoSize = true;
        (next ? ui.nextLevelLabel : ui.currentLevelLabel) = &number;
    }
}

void BuildHud(engine::SceneObject& safeArea, UIManager& ui) {
    ui::RectTransform& hud = Panel(safeArea, "IngameHud");
    ui.ingameHud = &hud;
    engine::SceneObject& h = hud.Object();
    BuildLevelBar(h, ui);

    ui::Text& score = Display(Label(h, "ScoreLabel", "", 150.0f, {900, 190}, {0, 0}, true));
    // The label is made at the origin and moved only now, after its anchor has gone to the top
    // middle. It thus keeps its distance from the top edge on screens of any height.
    score.GetRectTransform().AnchorAt({0.5f, 1.0f});
    score.GetRectTransform().anchoredPosition = {0, -330};
    ui.ingameScoreLabel = &score;
    // The score and the bonus pop-ups count through every figure during a
    // run; their pictures are made now, while the game loads.
    ui::FontLibrary::PreparePictures(ui::FontFace::Display, U"0123456789+");

    ui::ButtonParts pause = RoundButton(h, "PauseButton", {0, 0}, kShade, UIManager::ICON_PAUSE);
    // The smaller size needs its own radius of 70, since RoundButton has rounded for 190 units.
    pause.rect.sizeDelta = {140, 140};
    pause.background.cornerRadius = 70.0f;
    pause.rect.AnchorAt({0.0f, 1.0f});
    pause.rect.anchoredPosition = {kCornerMargin, -kCornerMargin};
    Bind(pause.button, ui, &UIManager::IngamePauseClicked);

    ui::RectTransform& bonus = ui::CreateUiObject(h, "BonusMessage", {600, 170});
    bonus.anchoredPosition = {0, 430};
    ui::Text& bonusLabel = ui::CreateText(bonus.Object(), "BonusMessageLabel", "", 120.0f, kGold, {600, 170});
    Display(bonusLabel);
    // Hidden by its scale and not by switching it off, so the pop-up only has to scale it and the
    // object can stay active.
    bonus.GetTransform().localScale = GameConfig::VECTOR3_NEAR_ZERO;
    // The parent object is what gets scaled, while the label inside it, kept separately, receives
    // the text.
    ui.ingameBonusMessage = &bonus.Object();
    bonus.Object().AddComponent<engine::TweenAnchor>();  // it pops up in tweens during runs
    ui.ingameBonusMessageLabel = &bonusLabel;

    ui::RectTransform& tutorial = ui::CreateUiObject(h, "DragHint", {760, 260});
    tutorial.anchoredPosition = {0, -520};
    ui::Image& rail = ui::CreateImage(tutorial.Object(), "DragHintRail", {1, 1, 1, 0.35f}, {640, 12});
    rail.cornerRadius = 6.0f;
    rail.GetRectTransform().anchoredPosition = {0, 40};
    // Made after the rail and so drawn over it. It is stored apart from the hint as a whole, so
    // the finger can move while the rail stays put.
    ui::Text& finger = ui::CreateIcon(tutorial.Object(), "DragHintFinger", UIManager::ICON_FINGER, 170.0f, kWhite,
                                      {200, 200});
    ui.ingameTutorial = &tutorial.Object();
    ui.ingameTutorialFinger = &finger.Object();
    tutorial.Object().SetActive(false);
    // The level bar, the score, the pause button, the bonus and the drag hint are all children of
    // the HUD and disappear with it.
    hud.Object().SetActive(false);
}

void BuildPauseMenu(engine::SceneObject& safeArea, UIManager& ui) {
    // The shade is the menu's root, so it darkens the whole safe area and is switched on and off
    // along with the icon and the button.
    ui::Image& shade = ui::CreateFullScreenImage(safeArea, "PauseMenu", kShade);
    ui.pauseMenu = &shade.GetRectTransform();
    ui::Text& sign = ui::CreateIcon(shade.Object(), "PausedIcon", UIManager::ICON_PAUSE, 260.0f, kSoftWhite, {300, 300});
    sign.GetRectTransform().anchoredPosition = {0, 260};
    ui::ButtonParts resume = Button(shade.Object(), "ResumeButton", {440, 210}, {0, -120}, kGreen,
                                    UIManager::ICON_PLAY, {}, 100.0f);
    resume.background.cornerRadius = 105.0f;
    // No delay here, so the way back into the game appears at once.
    PopsIn(resume.rect, 0.0f);
    Bind(resume.button, ui, &UIManager::PauseMenuUnpauseClicked);
    shade.Object().SetActive(false);
}

void BuildLevelCompletedMenu(engine::SceneObject& safeArea, UIManager& ui) {
    // A light shade over the HUD, which stays visible, and which keeps taps off its pause button.
    ui::RectTransform& panel = ui::CreateFullScreenImage(safeArea, "LevelCompletedMenu", {0, 0, 0, 0.3f}).GetRectTransform();
    // The root is the shade itself, so showing this one object brings the shade, the window and
    // the button together.
    ui.levelCompletedMenu = &panel;
    ui::Image& window = Window(panel.Object(), "LevelCompletedWindow", {880, 640}, {0, 60});
    ui::Text& caption = Label(window.Object(), "LevelCompletedLabel", "", 96.0f, {800, 300}, {0, 110}, true);
    ui.levelCompletedMenuLabel = &caption;
    ui::ButtonParts play = Button(window.Object(), "LevelCompletedPlayButton", {400, 190}, {0, -160}, kGreen,
                                  UIManager::ICON_PLAY, {}, 96.0f);
    play.background.cornerRadius = 95.0f;
    // Waits 0.3 seconds so that the caption is seen first. This is the one call of PopsIn in the
    // file that also gives a sound.
    PopsIn(play.rect, 0.3f, SOUND::BUTTON_APPEAR_3);
    Bind(play.button, ui, &UIManager::LevelCompletedPlayClicked);
    panel.Object().SetActive(false);
}

void BuildContinueMenu(engine::SceneObject& safeArea, UIManager& ui) {
    ui::Image* window = nullptr;
    Popup& popup = MakePopup(safeArea, "ContinueGameMenu", {860, 980}, window);
    ui.continueGameMenu = &popup;
    // Each tap on the dimmed background takes a second off the countdown.
    ui::Button& background = popup.popupBackgroundImage->Object().AddComponent<ui::Button>();
    background.Object().SetName("ContinueBackground");
    // The dimmer is the button's own graphic, so the whole darkened area reacts to taps.
    background.targetGraphic = popup.popupBackgroundImage;
    // Makes a press look the same as no press; otherwise the full-screen dimmer would change
    // colour at every tap.
    background.colors.pressed = background.colors.normal;
    Bind(background, ui, &UIManager::ContinueGameMenuBackgroundClicked);

    engine::SceneObject& w = window->Object();
    // Three stacked discs make the ring: this dark one, the teal countdown of equal size and a
    // 250-unit disc on top. What remains visible is a band of (330 - 250) / 2 = 40 units.
    ui::Image& ring = ui::CreateImage(w, "CountdownBack", kPanelLight, {330, 330});
    ring.cornerRadius = 165.0f;
    ring.GetRectTransform().anchoredPosition = {0, 250};
    ui::Image& countdown = ui::CreateImage(ring.Object(), "Countdown", kTeal, {330, 330});
    countdown.cornerRadius = 165.0f;
    // The disc is filled as a sector around its centre, so a smaller fill amount shortens the
    // visible band like a clock.
    countdown.fillMethod = ui::Image::FillMethod::Radial360;
    ui::Image& hole = ui::CreateImage(ring.Object(), "CountdownHole", kPanel, {250, 250});
    hole.cornerRadius = 125.0f;
    // A child of the ring made after the hole, so the number is drawn on top of all three discs.
    ui::Text& seconds = Display(Label(ring.Object(), "CountdownLabel", "10", 130.0f, {250, 250}, {0, 0}, true));
    ui.continueGameMenuCountdownImage = &countdown;
    ui.continueGameMenuCountdownLabel = &seconds;
    // Beside the countdown: tapping anywhere on the dimmed screen speeds it up.
    ui::Text& finger = ui::CreateIcon(w, "ContinueTapHint", UIManager::ICON_FINGER, TapButton::ICON_FINGER_SIZE,
                                      kSoftWhite, {220, 220});
    finger.GetRectTransform().anchoredPosition = {305, 215};
    // The component needs the label it works on, so the pointer is set as soon as it is added.
    finger.Object().AddComponent<TapButton>().tapIconLabel = &finger;

    ui::ButtonParts video = Button(w, "ContinueVideoButton", kWideButton, {0, -10}, kBlue,
                                   UIManager::ICON_WATCH_REWARDED_AD, {}, 96.0f);
    // This replaces the position given in the call above. Measured about their centres, the button
    // now spans 40 to -120, the help text -125 to -195 and the pay button -240 to -400, so none of
    // them overlap.
    video.rect.anchoredPosition = {0, -40};
    Bind(video.button, ui, &UIManager::ContinueGameMenuContinueWithVideoClicked);
    ui.continueGameMenuWatchVideoButton = &video.button;
    ui::Text& help = Label(w, "ContinueVideoHelp", "", 40.0f, {620, 70}, {0, -160}, false, kSoftWhite);
    help.settings.autoSize = true;
    help.settings.minFontSize = 24.0f;
    ui.continueGameMenuWatchVideoHelpText = &help;

    ui::ButtonParts pay = Button(w, "ContinuePayButton", kWideButton, {0, -320}, kGreen, {}, "30", 80.0f);
    Bind(pay.button, ui, &UIManager::ContinueGameMenuContinueWithCurrencyClicked);
    ui.continueGameMenuPayButton = &pay.button;
    // Button has set the bold face for the caption; Display changes it, since the price counts
    // among the big numbers.
    ui.continueGameMenuSoftCurrencyLabel = &Display(*pay.label);

    ui::ButtonParts close = RoundButton(w, "ContinueCloseButton", {0, 0}, kShade, UIManager::ICON_CLOSE);
    close.rect.sizeDelta = {130, 130};
    close.background.cornerRadius = 65.0f;
    // Moves the anchor to the window's top right corner, from which the negative offsets below
    // lead inwards.
    close.rect.AnchorAt({1.0f, 1.0f});
    close.rect.anchoredPosition = {-30, -30};
    Bind(close.button, ui, &UIManager::ContinueGameMenuCloseClicked);
}

void BuildGameEndMenu(engine::SceneObject& safeArea, UIManager& ui) {
    ui::RectTransform& panel = Panel(safeArea, "GameEndMenu");
    ui.gameEndMenu = &panel;
    engine::SceneObject& g = panel.Object();
    // The menu is stacked from top to bottom about the middle of the screen: this card spans 845
    // to 455, the leaderboard panel 425 to -235, the home button -265 to -435 and the two rows of
    // round buttons -455 to -625 and -635 to -805. Changing one height means shifting its
    // neighbours.
    ui::Image& card = Window(g, "GameEndScoreCard", {880, 390}, {0, 650});
    ui.gameEndMenuScoreLabel =
        &Display(Label(card.Object(), "GameEndScoreLabel", "", 180.0f, {820, 220}, {0, 50}, true));
    ui::Text& best = Label(card.Object(), "GameEndBestScoreLabel", "", 58.0f, {820, 100}, {0, -120}, false, kGold);
    best.settings.autoSize = true;
    ui.gameEndMenuBestScoreLabel = &best;
    BuildGameEndLeaderboard(g, ui);

    // PillButton already gives it a pop-in delay of 0.1 seconds, so it comes before the round
    // buttons below.
    ui::Button& home = PillButton(g, "GameEndHomeButton", {440, 170}, {0, -350}, kGreen, UIManager::ICON_HOME);
    Bind(home, ui, &UIManager::GameEndMenuHomeClicked);

    // One entry for each round button, so that a single loop can build them; the order in the
    // table is also the order in which they appear.
    struct Row {
        const char* name;
        const char* icon;
        Color color;
        void (UIManager::*handler)();
        Vector2 at;
    };
    const Row rows[] = {
        {"GameEndGiftButton", UIManager::ICON_GIFT, kPink, &UIManager::GameEndMenuGiftClicked, {-260, -540}},
        {"GameEndShareButton", UIManager::ICON_SHARE, kBlue, &UIManager::GameEndMenuShareScoreClicked, {0, -540}},
        {"GameEndRateButton", UIManager::ICON_STAR, kGold, &UIManager::GameEndMenuRateGameClicked, {260, -540}},
        {"GameEndLeaderboardsButton", UIManager::ICON_GOOGLE_PLAY_LEADERBOARDS, kPanelLight,
         &UIManager::GameEndMenuLeaderboardsClicked, {-110, -720}},
        {"GameEndAchievementsButton", UIManager::ICON_GOOGLE_PLAY_ACHIEVEMENTS, kPanelLight,
         &UIManager::GameEndMenuAchievementsClicked, {110, -720}},
    };
    // The five buttons start at 0.15, 0.20, 0.25, 0.30 and 0.35 seconds.
    float delay = 0.15f;
    for (const Row& row : rows) {
        ui::ButtonParts b = RoundButton(g, row.name, row.at, row.color, row.icon);
        b.rect.sizeDelta = {170, 170};
        b.background.cornerRadius = 85.0f;
        PopsIn(b.rect, delay);
        delay += 0.05f;
        Bind(b.button, ui, row.handler);
        // The handler serves as the key for the buttons UIManager has to reach later. If a handler
        // in the table changes, the matching test has to change too, or the field is never set
        // here.
        if (row.handler == &UIManager::GameEndMenuGiftClicked) ui.gameEndMenuGiftButton = &b.rect.Object();
        if (row.handler == &UIManager::GameEndMenuLeaderboardsClicked) ui.gameEndMenuLeaderboardsButtonIconLabel = b.icon;
        if (row.handler == &UIManager::GameEndMenuAchievementsClicked) ui.gameEndMenuAchievementsButtonIconLabel = b.icon;
    }
    panel.Object().SetActive(false);
}

void BuildGiftMenu(engine::SceneObject& safeArea, UIManager& ui) {
    ui::Image& panel = ui::CreateFullScreenImage(safeArea, "GiftMenu", kOverlay);
    ui.giftMenu = &panel.GetRectTransform();
    engine::SceneObject& g = panel.Object();
    // The present; it shrinks away when opened and the reward takes its place.
    ui::Text& present = ui::CreateIcon(g, "GiftPresent", UIManager::ICON_GIFT, 400.0f, kPink, {520, 520});
    present.GetRectTransform().anchoredPosition = {0, 260};
    // Kept as an object and apart from the reward, so the present can shrink without touching the
    // text in the same place.
    ui.giftMenu3dGift = &present.Object();

    ui::Text& reward = Display(Label(g, "GiftRewardLabel", "", 170.0f, {800, 240}, {0, 260}, true, kGold));
    reward.settings.wrap = false;
    // The text and its transform are both stored: one takes the amount, the other is used to move
    // or scale it.
    ui.giftMenuRewardLabel = &reward;
    ui.giftMenuRewardLabelTransform = &reward.GetTransform();

    ui::ButtonParts open = Button(g, "GiftOpenButton", {520, 190}, {0, -260}, kGreen, UIManager::ICON_GIFT,
                                  LocalizationManager::Get("OPEN"), 72.0f);
    open.background.cornerRadius = 95.0f;
    Bind(open.button, ui, &UIManager::GiftMenuOpenGiftClicked);
    // The whole object is stored and not just its button, so the background, icon and caption can
    // be hidden in one step.
    ui.giftMenuOpenGiftButton = &open.rect.Object();

    ui::Text& oneMore = Label(g, "GiftOneMoreLabel", "", 56.0f, {900, 120}, {0, -50}, false, kSoftWhite);
    oneMore.settings.autoSize = true;
    oneMore.settings.minFontSize = 28.0f;
    ui.giftMenuOneMoreLabel = &oneMore;

    // Takes the same place as the open button, so the two would cover each other if both were
    // active. UIManager gets a pointer to each and has to show one at a time.
    ui::ButtonParts video = Button(g, "GiftVideoButton", kWideButton, {0, -260}, kBlue,
                                   UIManager::ICON_WATCH_REWARDED_AD, {}, 96.0f);
    Bind(video.button, ui, &UIManager::GiftMenuWatchVideoClicked);
    ui.giftMenuWatchVideoButton = &video.button;

    ui::ButtonParts back = RoundButton(g, "GiftBackButton", {0, -560}, kPanelLight, UIManager::ICON_BACK);
    Bind(back.button, ui, &UIManager::GiftMenuBackClicked);
    ui.gitMenuBackButton = &back.rect.Object();
    panel.Object().SetActive(false);
}

void BuildCurrencyCounter(engine::SceneObject& safeArea, UIManager& ui) {
    ui::ButtonParts counter = ui::CreateButton(safeArea, "CurrencyButton", {330, 110}, kShade, "0");
    counter.background.cornerRadius = 55.0f;
    counter.rect.AnchorAt({1.0f, 1.0f});
    // Five units lower than the shared corner margin.
    counter.rect.anchoredPosition = {-kCornerMargin, -kCornerMargin - 5.0f};
    ui::Text* label = counter.label;
    Display(*label);
    label->settings.fontSize = 64.0f;
    label->settings.autoSize = true;
    // With the text aligned to the right, the coin after the number keeps its place while the
    // amount gains or loses digits.
    label->settings.alignment = ui::TextAnchor::MiddleRight;
    // The coin at the end of the number is where the flying coins land.
    label->GetRectTransform().SetOffsetMax({-28.0f, 0.0f});
    Bind(counter.button, ui, &UIManager::CurrencyAmountClicked);
    // The counter is not switched off here and is not in ui.panels either, so hiding the listed
    // panels leaves it as it is.
    ui.currencyAmount = &counter.rect;
    ui.currencyAmountButton = &counter.button;
    ui.currencyAmountLabel = label;
}

void BuildRateDialog(engine::SceneObject& safeArea, UIManager& ui) {
    ui::Image* window = nullptr;
    Popup& popup = MakePopup(safeArea, "RateGameDialog", {860, 700}, window);
    // Added to the popup's own root, so the dialog's object is the one that Popup shows and hides,
    // and the one listed in ui.panels.
    RateGameDialog& dialog = popup.Object().AddComponent<RateGameDialog>();
    dialog.popup = &popup;
    engine::SceneObject& w = window->Object();
    // Under the close button's corner, not beside it.
    dialog.titleLabel = &Label(w, "RateTitle", "", 70.0f, {760, 110}, {0, 150}, true);
    ui::Text& message = Label(w, "RateMessage", "", 48.0f, {740, 170}, {0, 0}, false, kSoftWhite);
    dialog.messageLabel = &message;
    ui::ButtonParts rate = Button(w, "RateButton", {520, 160}, {0, -210}, kGold, UIManager::ICON_STAR);
    // These clicks go to the dialog and not to a UIManager method, which is why Bind is not used.
    // The captured dialog sits on the root above the button.
    rate.button.onClick.Attach(&ui, [&dialog] { dialog.RateClicked(); });
    ui::ButtonParts close = RoundButton(w, "RateCloseButton", {0, 0}, kShade, UIManager::ICON_CLOSE);
    close.rect.sizeDelta = {120, 120};
    close.background.cornerRadius = 60.0f;
    close.rect.AnchorAt({1.0f, 1.0f});
    close.rect.anchoredPosition = {-26, -26};
    close.button.onClick.Attach(&ui, [&dialog] { dialog.CloseClicked(); });
    ui.rateGameDialog = &dialog;
}

void BuildMessageOverlay(engine::SceneObject& safeArea, UIManager& ui) {
    ui::Image& overlay = ui::CreateFullScreenImage(safeArea, "MessageOverlay", kOverlay);
    ui.messageOverlay = &overlay.Object();
    ui::Text& label = Label(overlay.Object(), "MessageOverlayLabel", "", 60.0f, {900, 300}, {0, -170});
    ui.messageOverlayLabel = &label;
    ui::RectTransform& icon = ui::CreateUiObject(overlay.Object(), "MessageOverlayIcon", {240, 240});
    // UIManager owns this position, so the place the icon starts from and the one it returns to
    // cannot drift apart.
    icon.anchoredPosition = UIManager::messageOverlayIconRestPosition;
    ui.messageOverlayIcon = &icon;
    // The glyph is a child of an empty rectangle. The rectangle can be moved or turned while the
    // character in it changes independently, and it starts without one.
    ui::Text& glyph = ui::CreateIcon(icon.Object(), "MessageOverlayIconLabel", "", 180.0f, kWhite, {240, 240});
    glyph.GetRectTransform().Stretch();
    ui.messageOverlayIconLabel = &glyph;
    overlay.Object().SetActive(false);
}

// Two cogs side by side in the bottom right corner, each stored on its own so that they can be
// handled separately. The indicator is left active here and is not among ui.panels.
void BuildQualityIndicator(engine::SceneObject& safeArea, UIManager& ui) {
    ui::RectTransform& indicator = ui::CreateUiObject(safeArea, "QualityLevelIndicator", {150, 80});
    indicator.AnchorAt({1.0f, 0.0f});
    indicator.anchoredPosition = {-kCornerMargin, kCornerMargin};
    ui::Text& left = ui::CreateIcon(indicator.Object(), "CogLeft", UIManager::ICON_SETTINGS, 60.0f, kSoftWhite, {75, 80});
    left.GetRectTransform().anchoredPosition = {-36, 0};
    ui::Text& right = ui::CreateIcon(indicator.Object(), "CogRight", UIManager::ICON_SETTINGS, 60.0f, kSoftWhite, {75, 80});
    right.GetRectTransform().anchoredPosition = {36, 0};
    ui.qualityLevelIndicator = &indicator.Object();
    ui.qualityLevelCogLeft = &left.Object();
    ui.qualityLevelCogRight = &right.Object();
}


// ---- Settings, the reminder offer and the quit confirmation ----

// A label that takes its text by key, now and whenever the language changes.
ui::Text& LocalizedLabel(engine::SceneObject& parent, const char* name, const char* key, float size, Vector2 box,
                         Vector2 at, bool bold = false, const Color& color = kWhite) {
    // The text is looked up right away for the first showing; the component added below keeps the
    // key for later changes of language.
    ui::Text& label = Label(parent, name, LocalizationManager::Get(key), size, box, at, bold, color);
    label.settings.autoSize = true;
    // Translations differ in length, so the text may shrink to half its size, from 80 to 40 for
    // example, before it no longer fits its box.
    label.settings.minFontSize = size * 0.5f;
    Localize& localize = label.Object().AddComponent<Localize>();
    localize.label = &label;
    localize.key = key;
    return label;
}

// A wide button whose caption is a translated text.
ui::ButtonParts TextButton(engine::SceneObject& parent, const char* name, const char* key, Vector2 size, Vector2 at,
                           const Color& color, float fontSize = 56.0f) {
    ui::ButtonParts parts = Button(parent, name, size, at, color, {}, LocalizationManager::Get(key), fontSize);
    // Follows the height passed in, so buttons of different heights all get fully round ends.
    parts.background.cornerRadius = size.y * 0.5f;
    parts.label->settings.autoSize = true;
    parts.label->settings.minFontSize = fontSize * 0.5f;
    // Sits on the caption's own object and not on the button, since the caption is the text it
    // replaces.
    Localize& localize = parts.label->Object().AddComponent<Localize>();
    localize.label = parts.label;
    localize.key = key;
    return parts;
}

// A round button in the window's top right corner. The anchor has to move before the offset is
// set, and the offset is negative so that it leads into the window.
ui::ButtonParts CornerButton(engine::SceneObject& window, const char* name, const char* icon) {
    ui::ButtonParts close = RoundButton(window, name, {0, 0}, kShade, icon);
    close.rect.sizeDelta = {130, 130};
    close.background.cornerRadius = 65.0f;
    close.rect.AnchorAt({1.0f, 1.0f});
    close.rect.anchoredPosition = {-30, -30};
    return close;
}

// One toggle of the settings' top row: a round icon button over its caption.
// Returns the cell, which holds both.
engine::SceneObject& SettingsToggle(engine::SceneObject& row, const char* name, const char* key, const Color& color,
                                    UIManager& ui, void (UIManager::*handler)(), ui::Text*& glyph) {
    // The button and its caption share this cell, so both can be moved or hidden as one. At 270 by
    // 290 it matches the cell size of the grid in BuildSettingsToggles.
    ui::RectTransform& cell = ui::CreateUiObject(row, std::string(name) + "Cell", {270, 290});
    // Each toggle starts with the settings glyph. The icon label goes back to the caller through
    // the glyph parameter, so that the picture can be changed later.
    ui::ButtonParts toggle = RoundButton(cell.Object(), name, {0, 45}, color, UIManager::ICON_SETTINGS);
    Bind(toggle.button, ui, handler);
    glyph = toggle.icon;
    // One line: a long word shrinks rather than breaks.
    LocalizedLabel(cell.Object(), (std::string(name) + "Caption").c_str(), key, 40.0f, {270, 70}, {0, -105}, false,
                   kSoftWhite)
        .settings.wrap = false;
    return cell.Object();
}

void BuildSettingsToggles(engine::SceneObject& page, UIManager& ui) {
    ui::RectTransform& row = ui::CreateUiObject(page, "SettingsToggles", {900, 290});
    row.anchoredPosition = {0, 330};
    // The grid puts the cells in one centred row in the order they are created, which is why
    // SettingsToggle gives its cell no position.
    ui::GridLayoutGroup& grid = row.Object().AddComponent<ui::GridLayoutGroup>();
    grid.cellSize = {270, 290};
    grid.spacing = {10, 0};
    grid.childAlignment = ui::TextAnchor::MiddleCenter;
    grid.constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    engine::SceneObject& r = row.Object();
    SettingsToggle(r, "SettingsMusicButton", "MUSIC", kPink, ui, &UIManager::SettingsMenuMusicClicked,
                   ui.settingsMenuMusicButtonLabel);
    SettingsToggle(r, "SettingsSoundButton", "SOUND", kBlue, ui, &UIManager::SettingsMenuSoundClicked,
                   ui.settingsMenuSoundButtonLabel);
    SettingsToggle(r, "SettingsNotificationsButton", "NOTIFICATIONS", kGreen, ui,
                   &UIManager::SettingsMenuNotificationsClicked, ui.settingsMenuNotificationButtonLabel);
    // Vibration is the one toggle whose cell is kept. Storing the cell and not the button means
    // the caption disappears with it when it is hidden.
    ui.settingsMenuVibrationButton = &SettingsToggle(r, "SettingsVibrationButton", "VIBRATION", kGold, ui,
                                                     &UIManager::SettingsMenuVibrationClicked,
                                                     ui.settingsMenuVibrationButtonLabel);
}

void BuildSettingsLinks(engine::SceneObject& page, UIManager& ui) {
    LocalizedLabel(page, "SettingsFollowUs", "FOLLOW_US", 40.0f, {700, 70}, {0, -245}, false, kSoftWhite);
    struct Link {
        const char* name;
        const char* icon;
        void (UIManager::*handler)();
        float x;
    };
    // The three share one height and differ only in their horizontal offset.
    const Link social[] = {{"SettingsFacebookButton", UIManager::ICON_FACEFOOK, &UIManager::SettingsMenuFacebookClicked, -200},
                           {"SettingsTwitterButton", UIManager::ICON_TWITTER, &UIManager::SettingsMenuTwitterClicked, 0},
                           {"SettingsInstagramButton", UIManager::ICON_INSTAGRAM, &UIManager::SettingsMenuInstagramClicked, 200}};
    for (const Link& link : social) {
        ui::ButtonParts b = RoundButton(page, link.name, {link.x, -355}, kPanelLight, link.icon);
        b.rect.sizeDelta = {140, 140};
        b.background.cornerRadius = 70.0f;
        Bind(b.button, ui, link.handler);
    }
    // Nothing keeps this button, because its caption is updated by its own Localize component.
    Bind(TextButton(page, "SettingsHomepageButton", "HOMEPAGE", {400, 120}, {-215, -520}, kPanelLight, 48.0f).button, ui,
         &UIManager::SettingsMenuHomepageClicked);
    Bind(TextButton(page, "SettingsMoreGamesButton", "MORE_GAMES", {400, 120}, {215, -520}, kPanelLight, 48.0f).button,
         ui, &UIManager::SettingsMenuMoreGamesClicked);
    // The background is fully transparent, so the button looks like a plain line of text while
    // keeping a tap area of 520 by 80 units.
    ui::ButtonParts privacy = TextButton(page, "SettingsPrivacyPolicyButton", "PRIVACY_POLICY", {520, 80}, {0, -640},
                                         {0, 0, 0, 0}, 38.0f);
    // Overrides the label's default colour, so the link stands back behind the other captions.
    privacy.label->SetColor(kSoftWhite);
    Bind(privacy.button, ui, &UIManager::SettingsMenuPrivacyPolicyClicked);
}

void BuildSettingsMainPage(engine::SceneObject& window, UIManager& ui) {
    ui::RectTransform& page = Panel(window, "SettingsMain");
    // This page is left active while the languages and credits pages are switched off, so the
    // settings first open on it.
    ui.settingsSubmenuMain = &page.Object();
    engine::SceneObject& p = page.Object();
    BuildSettingsToggles(p, ui);
    LocalizedLabel(p, "SettingsLanguageCaption", "LANGUAGE", 40.0f, {700, 70}, {0, 140}, false, kSoftWhite);
    // The caption is a single space and not empty, so Button treats it as text and gives it the
    // bold face. The current language's name goes into this label later.
    ui::ButtonParts language = Button(p, "SettingsLanguageButton", {620, 140}, {0, 40}, kTeal, {}, " ", 60.0f);
    language.background.cornerRadius = 70.0f;
    Bind(language.button, ui, &UIManager::SettingsMenuLanguageClicked);
    ui.settingsMenuLanguageButtonLabel = language.label;
    Bind(TextButton(p, "SettingsCreditsButton", "CREDITS", {620, 140}, {0, -135}, kPanelLight).button, ui,
         &UIManager::SettingsMenuCreditsClicked);
    BuildSettingsLinks(p, ui);
}

void BuildSettingsLanguagePage(engine::SceneObject& window, UIManager& ui) {
    ui::RectTransform& page = Panel(window, "SettingsLanguages");
    ui.settingsSubmenuLanguages = &page.Object();
    // Each language in its own name, as the translation table names it.
    const std::vector<std::string>& languages = LocalizationManager::Instance().GetLanguages();
    for (size_t i = 0; i < languages.size(); ++i) {
        const std::string name = "LanguageButton" + std::to_string(i);
        // Rows are 150 units apart: 400, 250, 100 and so on. The sixth stands at -350 and ends at
        // -412, above the back button, whose top is at -465. A seventh, at -500, would run into
        // it.
        ui::ButtonParts b = Button(page.Object(), name.c_str(), {620, 124}, {0, 400.0f - 150.0f * static_cast<float>(i)},
                                   kPanelLight, {}, languages[i], 56.0f);
        b.background.cornerRadius = 62.0f;
        // Copied into the lambda by value, because the loop counter is gone by the time the button
        // is clicked.
        const int language = static_cast<int>(i);
        b.button.onClick.Attach(&ui, [&ui, language] { ui.SettingsMenuSetLanguageClicked(language); });
    }
    ui::ButtonParts back = RoundButton(page.Object(), "LanguageBackButton", {0, -560}, kShade, UIManager::ICON_BACK);
    Bind(back.button, ui, &UIManager::SettingsMenuLanguageBackClicked);
    // Hides the page and its back button together, leaving the main page as the one shown.
    page.Object().SetActive(false);
}

// The makers, then what the game is built on, each with its licence.
constexpr const char* kCreditsLibraries =
    "SDL 2 - zlib licence\n"
    "FreeType - FreeType licence\n"
    "libsodium - ISC licence\n"
    "GLM - MIT licence\n"
    "nlohmann/json - MIT licence\n"
    "stb - public domain\n"
    "libcurl - curl licence\n"
    "DejaVu fonts - Bitstream Vera licence\n"
    "League Spartan - SIL OFL 1.1\n"
    "Font Awesome 4.7 - SIL OFL 1.1";

void BuildSettingsCreditsPage(engine::SceneObject& window, UIManager& ui) {
    ui::RectTransform& page = Panel(window, "SettingsCredits");
    ui.settingsSubmenuCredits = &page.Object();
    // The makers' text is translated, while the list of libraries below stays the same in each
    // language and so uses a plain label.
    LocalizedLabel(page.Object(), "CreditsMakers", "CREDITS_TEXT", 48.0f, {800, 260}, {0, 390}, true);
    ui::Text& libraries = Label(page.Object(), "CreditsLibraries", kCreditsLibraries, 40.0f, {820, 640}, {0, -40}, false,
                                kSoftWhite);
    // Adding lines to the list makes the text shrink from 40 towards 24 units before it outgrows
    // its box.
    libraries.settings.autoSize = true;
    libraries.settings.minFontSize = 24.0f;
    libraries.settings.lineSpacing = 1.15f;
    ui::ButtonParts back = RoundButton(page.Object(), "CreditsBackButton", {0, -560}, kShade, UIManager::ICON_BACK);
    Bind(back.button, ui, &UIManager::SettingsMenuCreditsBackClicked);
    page.Object().SetActive(false);
}

void BuildSettingsMenu(engine::SceneObject& safeArea, UIManager& ui) {
    // MakePopup fills this in, so the window may be dereferenced only after that call.
    ui::Image* window = nullptr;
    ui.settingsMenu = &MakePopup(safeArea, "SettingsMenu", {920, 1440}, window);
    engine::SceneObject& w = window->Object();
    // Sits in the window and not in a page, because the three pages share it; UIManager keeps it
    // so that the title can change with the page.
    ui.settingsMenuTitleLabel = &LocalizedLabel(w, "SettingsTitle", "SETTINGS", 80.0f, {560, 130}, {0, 610}, true);
    Bind(CornerButton(w, "SettingsCloseButton", UIManager::ICON_CLOSE).button, ui, &UIManager::SettingsCloseClicked);
    // The three pages fill the same window and lie on top of one another, so only one of them
    // should be active at a time.
    BuildSettingsMainPage(w, ui);
    BuildSettingsLanguagePage(w, ui);
    BuildSettingsCreditsPage(w, ui);
}

void BuildNotificationMenu(engine::SceneObject& safeArea, UIManager& ui) {
    ui::Image* window = nullptr;
    // MakePopup leaves the offer inactive, so no SetActive call is needed at the end.
    ui.notificationMenu = &MakePopup(safeArea, "NotificationMenu", {860, 900}, window);
    engine::SceneObject& w = window->Object();
    ui::Text& bell = ui::CreateIcon(w, "NotificationBell", UIManager::ICON_NOTIFICATION_ON, 200.0f, kGold, {260, 260});
    bell.GetRectTransform().anchoredPosition = {0, 230};
    LocalizedLabel(w, "NotificationQuestion", "NOTIFICATION_QUESTION", 56.0f, {740, 250}, {0, -20});
    Bind(TextButton(w, "NotificationYesButton", "YES", {480, 150}, {0, -280}, kGreen, 64.0f).button, ui,
         &UIManager::NotificationMenuYesClicked);
    Bind(CornerButton(w, "NotificationCloseButton", UIManager::ICON_CLOSE).button, ui,
         &UIManager::NotificationMenuCloseClicked);
}

void BuildExitGameMenu(engine::SceneObject& safeArea, UIManager& ui) {
    // The dimmer also keeps taps off the main menu underneath.
    ui::Image& background = ui::CreateFullScreenImage(safeArea, "DialogBackground", kShade);
    // The dimmer is a sibling of the menu and not its parent, and it is missing from ui.panels. It
    // therefore has to be shown and hidden in its own right, alongside exitGameMenu.
    ui.dialogBackground = &background.Object();
    background.Object().SetActive(false);
    // Made after the dimmer, so the window is drawn over it.
    ui::RectTransform& menu = Panel(safeArea, "ExitGameMenu");
    ui.exitGameMenu = &menu.Object();
    ui::Image& window = Window(menu.Object(), "ExitGameWindow", {860, 560});
    engine::SceneObject& w = window.Object();
    LocalizedLabel(w, "ExitGameQuestion", "EXIT_GAME_QUESTION", 62.0f, {760, 220}, {0, 110}, true);
    Bind(TextButton(w, "ExitGameYesButton", "YES", {340, 150}, {-190, -150}, kPink, 64.0f).button, ui,
         &UIManager::ExitGameMenuYesClicked);
    Bind(TextButton(w, "ExitGameNoButton", "NO", {340, 150}, {190, -150}, kGreen, 64.0f).button, ui,
         &UIManager::ExitGameMenuNoClicked);
    menu.Object().SetActive(false);
}

}  // namespace

// Tells a pool how to turn an empty object into a flying coin. The lambda captures nothing, so it
// can run long after this function has returned.
SceneObjectTemplate CoinSymbolTemplate() {
    return {"CoinSymbol", [](engine::SceneObject& object) {
                ui::RectTransform& rect = object.AddComponent<ui::RectTransform>();
                rect.sizeDelta = {76.0f, 76.0f};
                ui::Image& image = object.AddComponent<ui::Image>();
                // The same sprite as in the texts, so a new symbol does not draw the coin again.
                image.sprite = CoinSprite();
                // A coin in flight crosses buttons and must not catch the taps meant for them.
                image.raycastTarget = false;
                // Every flight scales it in a tween: the anchor comes with it,
                // rather than with its first flight in the middle of a run.
                object.AddComponent<engine::TweenAnchor>();
            }};
}

void BuildMainMenuLayout(engine::Scene& scene, UIManager& ui) {
    // Comes first, because the tags made on the next line refer to these sprites by name.
    RegisterCoinSprites();
    // Each currency carries two tags, one for ordinary text and one for large text.
    ui.currencies = {{Currency::TYPE::COINS, SpriteTag(kCoinSprite), SpriteTag(kCoinSpriteBig)}};
    // The purchase manager outlives this scene; it draws prices with the same pictures.
    if (InAppPurchaseManager::HasInstance()) InAppPurchaseManager::Instance().currencies = ui.currencies;

    ui::CreateEventSystem(scene, "MainEventSystem");
    // The 1080 by 1920 units are the reference size for the positions and sizes in this file,
    // however many pixels the screen has.
    ui::CanvasParts canvas = ui::CreateCanvas(scene, "MainCanvas", {1080.0f, 1920.0f}, 0.0f);
    // Drawn once the loading screen has handed over (the menu controller switches it on).
    canvas.canvas.SetEnabled(false);
    // A negative result for the layer name is turned into layer 0, so the canvas never gets a
    // negative layer.
    canvas.object.layer = std::max(0, engine::Engine::Get().GetLayers().NameToLayer("UI"));
    CanvasConfig& config = canvas.object.AddComponent<CanvasConfig>();
    config.canvasScaler = &canvas.scaler;
    // Copied from the scaler and not typed again, so CanvasConfig starts from the very values the
    // canvas was created with.
    config.referenceResolution = canvas.scaler.referenceResolution;
    config.matchWidthOrHeight = canvas.scaler.matchWidthOrHeight;
    // The menus are laid out for a phone; a tablet or a landscape window
    // fits them by their height.
    config.matchHeightOnWiderScreens = true;
    ui.canvasMain = &canvas.canvas;
    ui.canvasMainRect = &canvas.rect;
    ui.canvasMainConfig = &config;

    // Everything but the transition overlay hangs under this rectangle. CanvasConfig gets it as
    // well, so adjusting this one object moves all the menus clear of the screen's unsafe edges.
    ui::RectTransform& safeArea = Panel(canvas.object, "SafeArea");
    config.safeAreaRect = &safeArea.Object();
    engine::SceneObject& s = safeArea.Object();

    // Back to front: later siblings are drawn over earlier ones.
    BuildMainMenu(s, ui);
    BuildInventoryMenu(s, ui);
    BuildInventoryCarousel(s, ui);
    BuildHud(s, ui);
    BuildPauseMenu(s, ui);
    // Placed after the pause menu, so that menu's shade does not darken the button.
    BuildSignInButton(s, ui);
    BuildLevelCompletedMenu(s, ui);
    BuildGameEndMenu(s, ui);
    BuildGiftMenu(s, ui);
    // After the gift menu, so the balance stays readable over its overlay, but before the popups,
    // whose dimmers then cover it.
    BuildCurrencyCounter(s, ui);
    BuildContinueMenu(s, ui);
    BuildSettingsMenu(s, ui);
    BuildNotificationMenu(s, ui);
    BuildExitGameMenu(s, ui);
    // A group without size, so the coins are placed around a single point. Its place after the
    // settings and exit menus draws the coins over them, while the rate dialog and the message
    // overlay still cover the coins.
    ui::RectTransform& flying = ui::CreateUiObject(s, "FlyingCurrency", {0.0f, 0.0f});
    ui.flyingCurrencyGroup = &flying.GetTransform();
    // Every pooled symbol joins it on its first flight.
    flying.GetTransform().ReserveChildren(static_cast<size_t>(GameConfig::CURRENCY_SYMBOL_POOL_SIZE) *
                                          PoolManager::kCurrencyTypeCount);
    // Follows the flying coins, so a symbol still in the air passes behind the dialog.
    BuildRateDialog(s, ui);
    BuildCrosspromoMenu(s, ui);
    BuildMessageOverlay(s, ui);
    BuildQualityIndicator(s, ui);

    // A child of the canvas and not of the safe area, so it also covers the screen's edges; made
    // last, it lies over everything else.
    ui::Image& transition = ui::CreateFullScreenImage(canvas.object, "TransitionOverlay",
                                                      GameConfig::COLOR_TRANSITION_FULL.ToColor());
    ui.transitionOverlayRect = &transition.GetRectTransform();
    ui.transitionOverlayImage = &transition;

    // Has to stay at the end: most entries dereference pointers that the builders above have set,
    // ui.inventoryMenu among them, and a null pointer here would crash. A new menu that is to be
    // handled with the others needs an entry too.
    ui.panels = {&ui.mainMenu->Object(),         &ui.inventoryMenu->Object(),         &ui.ingameHud->Object(),   &ui.pauseMenu->Object(),
                 &ui.levelCompletedMenu->Object(), &ui.gameEndMenu->Object(), &ui.continueGameMenu->Object(),
                 &ui.giftMenu->Object(),         &ui.settingsMenu->Object(), &ui.notificationMenu->Object(),
                 ui.exitGameMenu,                &ui.rateGameDialog->Object(), ui.crosspromoMenu, ui.messageOverlay,
                 &transition.Object()};
}
