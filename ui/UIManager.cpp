/*
 * Drives the game's menus and overlays from events raised by the other managers. Init covers the
 * screen, the local managers' event fills the labels and fades the cover out, and the object
 * pools' event builds the demo room and shows the main menu. From there clicks and the back key
 * are judged by the game state, which lives in GlobalManager and is shared with the rest of the
 * program. OnEnable and OnDisable mirror each other: what one attaches, the other must release.
 * Scene references may be null, and a missing one usually just skips its step.
 */
#include "ui/UIManager.h"

#include "app/frame/GlobalManager.h"
#include "app/frame/LoadingManager.h"
#include "app/frame/Manager.h"
#include "data/DataManager.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "device/NotificationManager.h"
#include "device/QualityManager.h"
#include "gameplay/pools/PoolManager.h"
#include "gameplay/run/GameManager.h"
#include "services/AdManager.h"
#include "services/ScreenRecordingManager.h"
#include "ui/ScreenshotManager.h"
#include "services/SocialManager.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "ui/CanvasConfig.h"
#include "ui/CrosspromoAdScript.h"
#include "ui/Popup.h"
#include "ui/RateGameDialog.h"

engine::Event<> UIManager::OnMainMenuLoaded;
engine::Vector2 UIManager::currencyAmountFlyToPosition{0.0f, 0.0f};

namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Serves components, whose scene object has to be fetched first; a plain SceneObject pointer picks
// the overload above. Both accept null, so callers need no check of their own.
template <class C>
void SetActive(C* component, bool active) {
    if (component) component->Object().SetActive(active);
}

}  // namespace

// Hands out a reference, so State() = X changes the state that GlobalManager holds. The method can
// be const because nothing in this object changes.
GAMESTATE& UIManager::State() const { return GlobalManager::Instance().gameState; }

void UIManager::Init() {
    // The main scene starts covered, so that nothing is seen while it sets up.
    if (transitionOverlayImage) transitionOverlayImage->SetColor(GameConfig::COLOR_TRANSITION_FULL.ToColor());
    SetActive(transitionOverlayRect, true);
    uiLayer = engine::Engine::Get().GetLayers().NameToLayer("UI");
    ui3DObjectsLayer = engine::Engine::Get().GetLayers().NameToLayer("UI3DObjects");
    // Clearing keeps the builder ready for reuse, and the reserve spares later texts of up to 64
    // characters a new allocation.
    currencyStringBuilder.clear();
    currencyStringBuilder.reserve(64);
    // Sized once for a whole burst of every currency, before the first coin.
    flyingSymbols.reserve(64);
    SetActive(qualityLevelIndicator, false);
    if (gameEndMenuLeaderboardsButtonIconLabel) {
        gameEndMenuLeaderboardsButtonIconLabel->SetText(ICON_GOOGLE_PLAY_LEADERBOARDS);
        gameEndMenuLeaderboardsButtonIconLabel->SetFontSize(85.0f);
    }
    if (gameEndMenuAchievementsButtonIconLabel) {
        gameEndMenuAchievementsButtonIconLabel->SetText(ICON_GOOGLE_PLAY_ACHIEVEMENTS);
        gameEndMenuAchievementsButtonIconLabel->SetFontSize(95.0f);
    }
    // Locked from the start; whether the device supports recording is asked only later, in
    // OnLocalManagersInitialized.
    if (screenrecordButton) screenrecordButton->interactable = false;
    initialized = true;
}

// Each handler is attached with this as its key, and Detach in OnDisable uses the same key to find
// it. The lambdas capture this, so a new Attach here needs its Detach there, or the event would
// keep calling into an object that is disabled or gone.
void UIManager::OnEnable() {
    // The main canvas stays behind the loading screen until it hands over.
    LoadingManager::OnLoadingSceneCompleted.Attach(this, [this] {
        if (canvasMain) canvasMain->SetEnabled(true);
    });
    Manager::OnLocalManagersInitialized.Attach(this, [this] { OnLocalManagersInitialized(); });
    CanvasConfig::OnCanvasConfigUpdated.Attach(this, [this] { OnCanvasConfigUpdated(); });
    PoolManager::OnObjectPoolsInitialized.Attach(this, [this] { OnObjectPoolsInitialized(); });
    HardwareManager::OnDeviceBackButtonClicked.Attach(this, [this] { OnDeviceBackButtonClicked(); });
    HardwareManager::OnGameCameToForeground.Attach(this, [this] { OnGameCameToForeground(); });
    HardwareManager::OnGameWentToBackground.Attach(this, [this] { OnGameWentToBackground(); });
    GameManager::OnGameEnded.Attach(this, [this] { OnGameEnded(); });
    GameManager::OnScoreUpdated.Attach(this, [this](int64_t score) { OnScoreUpdated(score); });
    DataManager::OnCurrencyAmountUpdated.Attach(
        this, [this](Currency::TYPE c, int newAmount, int oldAmount) { OnCurrencyAmountUpdated(c, newAmount, oldAmount); });
    AdManager::OnRewardedAdCompleted.Attach(this, [this] { OnRewardedAdCompleted(); });
    AdManager::OnRewardedAdCancelled.Attach(this, [this] { OnRewardedAdCancelled(); });
    // The video went away between the menu's question and its start: the
    // menu that waits for it returns as after a closed video.
    AdManager::OnRewardedAdNotAvailable.Attach(this, [this] { OnRewardedAdCancelled(); });
    AdManager::OnCrosspromoAdAvailable.Attach(this, [this](CrosspromoAd ad) { OnCrosspromoAdAvailable(ad); });
    AdManager::OnCrosspromoAdShow.Attach(this, [this](CrosspromoAd ad) { OnCrosspromoAdShow(ad); });
    CrosspromoAdScript::OnCrosspromoAdClicked.Attach(this, [this] { OnCrosspromoAdClicked(); });
    CrosspromoAdScript::OnCrosspromoAdCloseClicked.Attach(this, [this] { OnCrosspromoAdCloseClicked(); });
    Popup::OnPopupAnimationDone.Attach(this, [this] { PopupAnimationDone(); });
    NotificationManager::OnNotificationsEnabled.Attach(this, [this](bool enabled) { OnNotificationsEnabled(enabled); });
    AttachInventoryEvents();
    AttachSocialEvents();
    ScreenshotManager::OnScreenshotAvailable.Attach(this, [this] { GameEndShareScreenshot(); });
    // Unlike the events, a hook is a single slot: assigning it replaces whatever was there, so
    // only one owner can serve it at a time.
    GameManager::hooks.hideIngameHint = [this] { HideIngameTutorialText(); };
    GameManager::hooks.showLevelCompletedMenu = [this] { ShowLevelCompletedMenu(); };
    // The first run on a device without a stored quality level measures it.
    GameManager::hooks.startQualityCheck = [] {
        // The hook may be called in a scene without a QualityManager, so its presence is tested
        // before Instance() is used.
        if (QualityManager::HasInstance() && QualityManager::Instance().WantsQualityCheck())
            QualityManager::Instance().StartAutomaticQualityCheck();
    };
    QualityManager::showQualityLevelIndicator = [this] { ShowQualityLevelIndicator(); };
    QualityManager::hideQualityLevelIndicator = [this] { HideQualityLevelIndicator(); };
    GameManager::hooks.updateLevelProgressBar = [this](float p) { UpdateLevelProgressBar(p); };
    GameManager::hooks.showBonusMessage = [this](const std::string& text) { ShowBonusMessage(text); };
    GameManager::hooks.createIngameFlyingCurrency = [this](const engine::Vector3& at) { CreateIngameFlyingCurrency(at); };
}

// Undoes OnEnable in full. The list must be kept in step with it by hand, including the handlers
// that AttachInventoryEvents and AttachSocialEvents add.
void UIManager::OnDisable() {
    LoadingManager::OnLoadingSceneCompleted.Detach(this);
    Manager::OnLocalManagersInitialized.Detach(this);
    CanvasConfig::OnCanvasConfigUpdated.Detach(this);
    PoolManager::OnObjectPoolsInitialized.Detach(this);
    HardwareManager::OnDeviceBackButtonClicked.Detach(this);
    HardwareManager::OnGameCameToForeground.Detach(this);
    HardwareManager::OnGameWentToBackground.Detach(this);
    GameManager::OnGameEnded.Detach(this);
    GameManager::OnScoreUpdated.Detach(this);
    DataManager::OnCurrencyAmountUpdated.Detach(this);
    AdManager::OnRewardedAdCompleted.Detach(this);
    AdManager::OnRewardedAdCancelled.Detach(this);
    AdManager::OnRewardedAdNotAvailable.Detach(this);
    AdManager::OnCrosspromoAdAvailable.Detach(this);
    AdManager::OnCrosspromoAdShow.Detach(this);
    CrosspromoAdScript::OnCrosspromoAdClicked.Detach(this);
    CrosspromoAdScript::OnCrosspromoAdCloseClicked.Detach(this);
    Popup::OnPopupAnimationDone.Detach(this);
    NotificationManager::OnNotificationsEnabled.Detach(this);
    DetachInventoryEvents();
    DetachSocialEvents();
    ScreenshotManager::OnScreenshotAvailable.Detach(this);
    // Hooks are emptied rather than detached, because most of them hold this. Whoever calls one
    // has to test it first, since calling an empty std::function throws.
    GameManager::hooks.hideIngameHint = nullptr;
    GameManager::hooks.showLevelCompletedMenu = nullptr;
    GameManager::hooks.startQualityCheck = nullptr;
    QualityManager::showQualityLevelIndicator = nullptr;
    QualityManager::hideQualityLevelIndicator = nullptr;
    GameManager::hooks.updateLevelProgressBar = nullptr;
    GameManager::hooks.showBonusMessage = nullptr;
    GameManager::hooks.createIngameFlyingCurrency = nullptr;
}

// Waits for the pools' event, then has the demo room created before the main menu is shown over
// it.
void UIManager::OnObjectPoolsInitialized() {
    GameManager::Instance().CreateDemoRoom();
    ShowMainMenu();
}

// The transition overlay has covered the screen since Init. Labels, currency amounts and the level
// display are filled first and the fade starts after them, so the player does not see them change.
void UIManager::OnLocalManagersInitialized() {
    SetScreenRecordButtonVisibility(true);
    ScreenRecordingManager::Instance().CheckScreenRecordingSupport();
    // The game has no vibration to offer; the stored setting keeps its value.
    SetActive(settingsMenuVibrationButton, false);
    SetSignInButtonActive(true);
    SocialManager::Instance().SetSignInLabel(mainMenuGooglePlayGamesButtonSigninLabel);
    InitCurrencyAmount(Currency::TYPE::COINS);
    InitLevelHud();
    if (ingameScoreLabel) ingameScoreLabel->SetText("");
    TweenOutTransitionOverlay();
    DataManager::Instance().SaveAllData();
    AdManager::Instance().CacheCrosspromoAd();
}

// Works out where collected coins fly to, measured from the canvas centre. On a 1080 by 1920
// canvas without safe-area offsets this gives (540 - 100, 960 - 130) = (440, 830). A left offset
// of 40 and a top offset of -80 move it inward to (400, 750). Without the config or the canvas the
// earlier value stays, at first (0, 0).
void UIManager::OnCanvasConfigUpdated() {
    if (!canvasMainConfig || !canvasMainRect) return;
    const engine::Vector2 size = canvasMainRect->GetSize();
    const float left = canvasMainConfig->safeAreaOffsetMin.x;
    const float top = canvasMainConfig->safeAreaOffsetMax.y;
    // Just inside the top-right corner, where the coin counter sits.
    currencyAmountFlyToPosition = {size.x * 0.5f - left - 100.0f, size.y * 0.5f + top - 130.0f};
}

void UIManager::TweenOutTransitionOverlay() {
    FadeTransitionOverlay(GameConfig::COLOR_TRANSITION_FULL.ToColor(),
                          GameConfig::COLOR_TRANSITION_TRANSPARENT.ToColor(), true);
}

void UIManager::TweenInTransitionOverlay() {
    FadeTransitionOverlay(GameConfig::COLOR_TRANSITION_TRANSPARENT.ToColor(),
                          GameConfig::COLOR_TRANSITION_FULL.ToColor(), false);
}

// The fade in leaves the overlay covering the screen; the fade out leaves
// it switched off rather than clear.
void UIManager::FadeTransitionOverlay(const engine::Color& from, const engine::Color& to, bool switchOffWhenDone) {
    if (!transitionOverlayRect || !transitionOverlayImage) return;
    engine::ui::Image* image = transitionOverlayImage;
    engine::SceneObject& overlay = transitionOverlayRect->Object();
    // The starting colour is set before the overlay is switched on, so that it cannot appear in
    // the colour the last fade left behind.
    image->SetColor(from);
    overlay.SetActive(true);
    // Ends a fade still running on the overlay, so that two never write its colour at once. This
    // must come before the new tween is made, because both are tied to the same object.
    engine::Tween::Cancel(overlay);
    engine::TweenRef fade = engine::Tween::Value(&overlay, from, to, GameConfig::TIME_TRANSITION,
                                                 [image](engine::Color c) { image->SetColor(c); });
    fade.SetEase(GameConfig::ANIMATION_TRANSITION);
    if (switchOffWhenDone) fade.SetOnComplete([&overlay] { overlay.SetActive(false); });
}

// Sets up the visible parts first, then the state, then raises the event, so a subscriber that
// reads the state already finds MAIN_MENU. The rating dialog may be open by then; it has no state
// of its own, which is why the back key asks the dialog directly.
void UIManager::ShowMainMenu() {
    SetActive(mainMenu, true);
    SetActive(inventoryCarousel, true);
    ShowInventoryCategory(0);
    ShowRateGamePrompt();
    State() = GAMESTATE::MAIN_MENU;
    if (OnMainMenuLoaded.HasSubscribers()) OnMainMenuLoaded.Raise();
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Main_Menu);
}

void UIManager::ShowRateGamePrompt() {
    // Asked every time the main menu shows once the player has ended enough
    // runs; the dialog keeps no answer, nor does the game wait for one.
    if (!DataManager::Instance().OkToShowAskForReviewPrompt()) return;
    if (rateGameDialog) rateGameDialog->Open("Enjoying Velmora?", "Enjoying Velmora? Tap to rate it on Google Play");
}

// The carousel is emptied while its object is still active, and only then are it and the menu
// switched off.
void UIManager::HideMainMenu() {
    SetActive(ui3DObjectsCamera, false);
    ClearInventoryCarousel();
    SetActive(inventoryCarousel, false);
    SetActive(mainMenu, false);
}

void UIManager::MainMenuPlayClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    // The state is the guard against a double tap: the first tap moves it to LOADING_GAMEPLAY, so
    // a second one makes its sound and stops here instead of starting another run.
    if (State() != GAMESTATE::MAIN_MENU) return;
    State() = GAMESTATE::LOADING_GAMEPLAY;
    hasCoinDoubler = true;
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    MainMenuToGameplay();
}

// Clears away the main menu's controls and puts up the in-game menu before InitGame runs, so the
// game starts with its display in place. The caller has already left MAIN_MENU.
void UIManager::MainMenuToGameplay() {
    HideMainMenu();
    SetScreenRecordButtonVisibility(false);
    SetSignInButtonActive(false);
    SetCurrencyButtonInteractable(false);
    ShowIngameMenu();
    GameManager::Instance().InitGame(false);
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Playing);
}

// Checks run from the topmost layer down, and one press acts on one layer only. A message overlay
// swallows the key. The cross-promotion panel and the rating dialog can lie over a menu whose
// state still stands, so they are asked before the switch; otherwise a press with the dialog open
// over the main menu would bring up the exit menu.
void UIManager::OnDeviceBackButtonClicked() {
    if (MessageOverlayShowing()) return;
    // The cross-promotion panel closes first, over whatever menu it covers.
    if (CrosspromoMenuShowing()) {
        OnCrosspromoAdCloseClicked();
        return;
    }
    if (rateGameDialog && rateGameDialog->IsOpen()) {
        rateGameDialog->CloseClicked();
        return;
    }
    switch (State()) {
        case GAMESTATE::PLAYING:
        case GAMESTATE::PLAYING_CONTINUE: IngamePauseClicked(); break;
        case GAMESTATE::PAUSED: PauseMenuUnpauseClicked(); break;
        case GAMESTATE::CONTINUE_MENU: ContinueGameMenuCloseClicked(); break;
        case GAMESTATE::GAMEEND_MENU: GameEndMenuHomeClicked(); break;
        case GAMESTATE::GIFT_MENU: GiftMenuBackClicked(); break;
        case GAMESTATE::INVENTORY_MENU: InventoryBackClicked(); break;
        case GAMESTATE::MAIN_MENU: ShowExitGameMenu(); break;
        // On any page of the settings: the whole popup closes.
        case GAMESTATE::SETTINGS_MENU: SettingsCloseClicked(); break;
        case GAMESTATE::NOTIFICATION_MENU: NotificationMenuCloseClicked(); break;
        // Pressed twice on the main menu, the back key quits.
        case GAMESTATE::EXITGAME_MENU: ExitGameMenuYesClicked(); break;
        // Every other state ignores the key.
        default: break;
    }
}

void UIManager::OnGameWentToBackground() {
    // A run never goes on while the player is away.
    if (State() == GAMESTATE::PLAYING || State() == GAMESTATE::PLAYING_CONTINUE) Pause();
}

// The two checks are independent and both may apply on one return. The takingScreenshot flag keeps
// a message that was put up for another reason from being closed here.
void UIManager::OnGameCameToForeground() {
    // Back from the share sheet: the loading message has done its work.
    if (takingScreenshot && MessageOverlayShowing()) {
        takingScreenshot = false;
        HideMessageOverlay();
    }
    // Back from the service's pages, which the game-end menu opens.
    if (gameEndMenu && gameEndMenu->Object().ActiveSelf())
        StartRoutine(WaitAndCheckSocialLoginStatus(), "check sign-in");
}

void UIManager::ShowQualityLevelIndicator() {
    // Stops and straightens both cogs first, so that showing the indicator twice neither stacks a
    // second rotation nor starts from a half-turned position.
    for (engine::SceneObject* cog : {qualityLevelCogLeft, qualityLevelCogRight})
        if (cog) {
            engine::Tween::Cancel(*cog);
            cog->GetTransform().localRotation = GameConfig::QUATERNION_IDENTITY;
        }
    SetActive(qualityLevelIndicator, true);
    // The cogs turn in opposite directions, as meshing wheels do. A full 360 degrees in 2 seconds
    // ends where it began, so the endless loop shows no jump.
    const engine::Vector3 z{0.0f, 0.0f, 1.0f};
    if (qualityLevelCogLeft)
        engine::Tween::RotateAroundLocal(*qualityLevelCogLeft, z, -360.0f, 2.0f).SetLoops(-1);
    if (qualityLevelCogRight)
        engine::Tween::RotateAroundLocal(*qualityLevelCogRight, z, 360.0f, 2.0f).SetLoops(-1);
}

// The endless rotations must be cancelled, as they would not finish by themselves. The cogs keep
// their last angle; the next show resets it.
void UIManager::HideQualityLevelIndicator() {
    for (engine::SceneObject* cog : {qualityLevelCogLeft, qualityLevelCogRight})
        if (cog) engine::Tween::Cancel(*cog);
    SetActive(qualityLevelIndicator, false);
}

void UIManager::SetSignInButtonActive(bool active) { SetActive(mainMenuGooglePlayGamesButton, active); }

// Locks or unlocks the button without hiding it, so the amount can stay in view during a run.
void UIManager::SetCurrencyButtonInteractable(bool interactable) {
    if (currencyAmountButton) currencyAmountButton->interactable = interactable;
}

// Returns the first entry of that type, or null when there is none. NONE is refused even if an
// entry carries it. The result points into currencies, so it holds only while that collection is
// unchanged.
const CurrencyDisplay* UIManager::FindCurrencyDisplay(Currency::TYPE type) const {
    for (const CurrencyDisplay& c : currencies)
        if (c.type == type && c.type != Currency::TYPE::NONE) return &c;
    return nullptr;
}

// Asks afresh on each call, and a yes is no promise: the video can be gone by the time it should
// start, which OnEnable routes to the same handler as a cancelled one.
bool UIManager::RewardedAdAvailable() const {
    return AdManager::Instance().IsRewardedAdAvailable();
}
