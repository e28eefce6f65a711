#pragma once
// The game's one menu controller. It owns every panel and label of the main
// canvas, reacts to the other managers' events, and moves the global game
// state as the player goes from screen to screen.
//
// Every flow between menus follows one pattern, which keeps double taps and
// late events from running a flow twice: a handler tests gameState first
// and does nothing if the transition it would start is already under way;
// otherwise it sets the transitional state (LOADING_..., RETURNING_...) at
// once; the showing operation that ends the transition sets the settled
// state (MAIN_MENU, CONTINUE_MENU, ...).
//
// The handlers live in one file per group of screens: UIManager.cpp (boot,
// main menu, back key, background), UIManagerHud.cpp (HUD, pause, level
// completed), UIManagerContinue.cpp and UIManagerGameEnd.cpp (after a
// crash), UIManagerCurrency.cpp (coin counter, flying coins),
// UIManagerGift.cpp (gift menu), UIManagerMessageOverlay.cpp,
// UIManagerSettings.cpp (settings popup and its pages),
// UIManagerNotificationMenu.cpp (the reminder offer), UIManagerExitGame.cpp
// (the quit confirmation).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/GameConfig.h"
#include "app/frame/GameState.h"
#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "data/CurrencyDisplay.h"
#include "services/AnalyticsEvent.h"
#include "services/CrosspromoAd.h"
#include "services/LeaderboardsManager.h"

class CanvasConfig;
class UIScrollView;
class UIScrollViewItem;
struct InventoryCategory;
struct InventoryObject;
struct Purchase;
struct Reward;
class Popup;
class RateGameDialog;
class TimerButton;
namespace engine {
class Camera;
class Material;
class Transform;
namespace ui {
class Button;
class Canvas;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UIManager : public GenericSingleton<UIManager> {
public:
    // Raised each time the main menu has been shown.
    static engine::Event<> OnMainMenuLoaded;

    // Icon glyphs: one letter each of the icon font (case matters).
    static constexpr const char* ICON_ACHIEVEMENTS = "a";
    static constexpr const char* ICON_ADD = "b";
    static constexpr const char* ICON_BACK = "c";
    static constexpr const char* ICON_TAKE_SCREENSHOT = "d";
    static constexpr const char* ICON_CLOSE = "e";
    static constexpr const char* ICON_FACEFOOK = "f";
    static constexpr const char* ICON_FACECAM_OFF = "g";
    static constexpr const char* ICON_FACECAM_ON = "h";
    static constexpr const char* ICON_FINGER = "i";
    static constexpr const char* ICON_FINGER_TAP = "j";
    static constexpr const char* ICON_GIFT = "k";
    static constexpr const char* ICON_HOME = "m";
    static constexpr const char* ICON_PAUSE = "n";
    static constexpr const char* ICON_OK = "o";
    static constexpr const char* ICON_NOTIFICATION_ON = "p";
    static constexpr const char* ICON_NOTIFICATION_OFF = "q";
    static constexpr const char* ICON_MUSIC_ON = "r";
    static constexpr const char* ICON_MUSIC_OFF = "s";
    static constexpr const char* ICON_MICROPHONE_ON = "t";
    static constexpr const char* ICON_MICROPHONE_OFF = "u";
    static constexpr const char* ICON_LOCK = "v";
    static constexpr const char* ICON_LIVESTREAM = "w";
    static constexpr const char* ICON_LEADERBOARDS = "x";
    static constexpr const char* ICON_INVENTORY = "y";
    static constexpr const char* ICON_INSTAGRAM = "z";
    static constexpr const char* ICON_PLAY = "A";
    static constexpr const char* ICON_RECORD = "B";
    static constexpr const char* ICON_SETTINGS = "D";
    static constexpr const char* ICON_SHARE = "E";
    static constexpr const char* ICON_SOUNDS_OFF = "F";
    static constexpr const char* ICON_SOUNDS_ON = "G";
    static constexpr const char* ICON_STAR = "H";
    static constexpr const char* ICON_STOP = "I";
    static constexpr const char* ICON_TWITTER = "J";
    static constexpr const char* ICON_WATCH_REWARDED_AD = "K";
    static constexpr const char* ICON_THEMES = "M";
    static constexpr const char* ICON_ERROR = "N";
    static constexpr const char* ICON_VIBRATION_OFF = "O";
    static constexpr const char* ICON_VIBRATION_ON = "P";
    static constexpr const char* ICON_LOADING = "Q";
    static constexpr const char* ICON_GOOGLE_PLAY_ACHIEVEMENTS = "R";
    static constexpr const char* ICON_GOOGLE_PLAY_GAMES = "S";
    static constexpr const char* ICON_GOOGLE_PLAY_LEADERBOARDS = "T";

    // The HUD's filled bar at 100 %, in canvas units.
    static constexpr float levelProgressBarWidth = 280.0f;
    static constexpr int continueGameCountdownSeconds = 10;
    // Where the message overlay's icon rests, and how high it hops.
    static constexpr engine::Vector2 messageOverlayIconRestPosition{0.0f, 75.0f};
    static constexpr float messageOverlayIconHopHeight = 60.0f;

    // ---- Scene references: filled by the main scene, never made by code ----
    engine::ui::Canvas* canvasMain = nullptr;
    engine::ui::RectTransform* canvasMainRect = nullptr;
    CanvasConfig* canvasMainConfig = nullptr;
    engine::Camera* gameMainCamera = nullptr;
    engine::SceneObject* ui3DObjectsCamera = nullptr;
    engine::ui::RectTransform* transitionOverlayRect = nullptr;
    engine::ui::Image* transitionOverlayImage = nullptr;
    engine::SceneObject* qualityLevelIndicator = nullptr;
    engine::SceneObject* qualityLevelCogLeft = nullptr;
    engine::SceneObject* qualityLevelCogRight = nullptr;
    engine::ui::Button* screenrecordButton = nullptr;
    // Its red dot, greyed with the button while it cannot record.
    engine::ui::Text* screenrecordButtonIcon = nullptr;
    engine::ui::Text* gameEndMenuLeaderboardsButtonIconLabel = nullptr;
    engine::ui::Text* gameEndMenuAchievementsButtonIconLabel = nullptr;

    // Main menu.
    engine::ui::RectTransform* mainMenu = nullptr;
    engine::Transform* mainMenuGiftButton = nullptr;
    engine::Transform* mainMenuInventoryButton = nullptr;
    engine::Transform* mainMenuSettingsButton = nullptr;
    TimerButton* mainMenuGiftTimerButton = nullptr;
    engine::ui::Button* mainMenuGooglePlayGamesButton = nullptr;
    engine::ui::Text* mainMenuGooglePlayGamesButtonSigninLabel = nullptr;
    // The desktop's rate-this-game dialog (on a phone the platform shows its own).
    RateGameDialog* rateGameDialog = nullptr;

    // In-game HUD, pause and level completed.
    engine::ui::RectTransform* ingameHud = nullptr;
    engine::ui::Text* ingameScoreLabel = nullptr;
    engine::SceneObject* ingameTutorial = nullptr;
    engine::SceneObject* ingameTutorialFinger = nullptr;
    engine::SceneObject* ingameBonusMessage = nullptr;
    engine::ui::Text* ingameBonusMessageLabel = nullptr;
    engine::ui::Text* currentLevelLabel = nullptr;
    engine::ui::Text* nextLevelLabel = nullptr;
    engine::ui::RectTransform* levelProgressBarRectTransform = nullptr;
    engine::ui::RectTransform* pauseMenu = nullptr;
    engine::ui::RectTransform* levelCompletedMenu = nullptr;
    engine::ui::Text* levelCompletedMenuLabel = nullptr;

    // Game end and continue.
    engine::ui::RectTransform* gameEndMenu = nullptr;
    engine::ui::Text* gameEndMenuScoreLabel = nullptr;
    engine::ui::Text* gameEndMenuBestScoreLabel = nullptr;
    engine::SceneObject* gameEndMenuGiftButton = nullptr;
    engine::ui::Text* shareScreenshotScoreLabel = nullptr;
    engine::ui::Text* shareScreenshotBestScoreLabel = nullptr;
    engine::ui::Text* shareScreenshotLevelLabel = nullptr;
    // The leaderboard panel of the game-end menu.
    UIScrollView* gameEndMenuLeaderboardScrollView = nullptr;
    LEADERBOARD_ID gameEndMenuSelectedLeaderboard = LEADERBOARD_ID::GAME_MODE_1_SINGLE;
    engine::ui::Text* gameEndMenuLeaderboardsTimeButtonLabel = nullptr;
    engine::ui::Text* gameEndMenuLeaderboardsStartButtonLabel = nullptr;
    engine::SceneObject* gameEndMenuLeaderboardSignIn = nullptr;
    Popup* continueGameMenu = nullptr;
    engine::ui::Button* continueGameMenuWatchVideoButton = nullptr;
    engine::ui::Text* continueGameMenuWatchVideoHelpText = nullptr;
    engine::ui::Button* continueGameMenuPayButton = nullptr;
    engine::ui::Text* continueGameMenuSoftCurrencyLabel = nullptr;
    engine::ui::Image* continueGameMenuCountdownImage = nullptr;
    engine::ui::Text* continueGameMenuCountdownLabel = nullptr;

    // Coin counter, flying coins and gift menu.
    engine::ui::RectTransform* currencyAmount = nullptr;
    engine::ui::Button* currencyAmountButton = nullptr;
    engine::ui::Text* currencyAmountLabel = nullptr;
    engine::Transform* flyingCurrencyGroup = nullptr;
    engine::ui::RectTransform* giftMenu = nullptr;
    engine::SceneObject* giftMenu3dGift = nullptr;
    engine::SceneObject* background3DObjects = nullptr;
    engine::SceneObject* giftMenuOpenGiftButton = nullptr;
    engine::ui::Text* giftMenuRewardLabel = nullptr;
    engine::Transform* giftMenuRewardLabelTransform = nullptr;
    engine::ui::Text* giftMenuOneMoreLabel = nullptr;
    engine::ui::Button* giftMenuWatchVideoButton = nullptr;
    engine::SceneObject* gitMenuBackButton = nullptr;

    // Settings popup: three pages, exactly one of them active.
    Popup* settingsMenu = nullptr;
    engine::SceneObject* settingsSubmenuMain = nullptr;
    engine::SceneObject* settingsSubmenuLanguages = nullptr;
    engine::SceneObject* settingsSubmenuCredits = nullptr;
    engine::ui::Text* settingsMenuTitleLabel = nullptr;
    engine::ui::Text* settingsMenuMusicButtonLabel = nullptr;
    engine::ui::Text* settingsMenuSoundButtonLabel = nullptr;
    engine::ui::Text* settingsMenuNotificationButtonLabel = nullptr;
    engine::ui::Text* settingsMenuVibrationButtonLabel = nullptr;
    engine::SceneObject* settingsMenuVibrationButton = nullptr;
    engine::ui::Text* settingsMenuLanguageButtonLabel = nullptr;

    // The reminder offer and the quit confirmation.
    Popup* notificationMenu = nullptr;
    engine::SceneObject* exitGameMenu = nullptr;
    engine::SceneObject* dialogBackground = nullptr;

    // Message overlay.
    engine::SceneObject* messageOverlay = nullptr;
    engine::ui::Text* messageOverlayLabel = nullptr;
    engine::ui::RectTransform* messageOverlayIcon = nullptr;
    engine::ui::Text* messageOverlayIconLabel = nullptr;

    // Ball carousel and inventory panel (UIManagerInventory.cpp).
    UIScrollView* inventoryScrollView = nullptr;
    engine::ui::Button* inventoryMenuSelectButton = nullptr;
    engine::ui::RectTransform* inventoryMenuSelectButtonRect = nullptr;
    engine::ui::Text* inventoryMenuSelectButtonLabel = nullptr;
    engine::ui::Text* inventoryMenuSelectButtonIconLabel = nullptr;
    std::shared_ptr<engine::Material> lockedItemMaterial;
    engine::SceneObject* lockIcon = nullptr;
    engine::ui::RectTransform* inventoryMenu = nullptr;
    engine::ui::Text* inventoryMenuItemNameLabel = nullptr;
    engine::ui::Text* inventoryMenuItemDescriptionLabel = nullptr;
    // The carousel with its button; shown on the main menu and on the inventory panel.
    engine::SceneObject* inventoryCarousel = nullptr;

    // Cross-promotion panel (UIManagerCrosspromo.cpp).
    engine::SceneObject* crosspromoMenu = nullptr;
    engine::ui::RawImage* crosspromoAdImage = nullptr;
    engine::ui::RectTransform* crosspromoAdImageRect = nullptr;
    // The share of the canvas the cross-promotion picture fills along its fitted side.
    static constexpr float crosspromoAdCanvasShare = 0.85f;

    // The currencies' inline pictures, set with the scene.
    std::vector<CurrencyDisplay> currencies;
    const CurrencyDisplay* FindCurrencyDisplay(Currency::TYPE type) const;

    // ---- Run-time state ----
    int uiLayer = -1;
    int ui3DObjectsLayer = -1;
    // One reusable buffer for short composed texts; every use empties it first.
    std::string currencyStringBuilder;
    // Where flying coins land, in canvas units from the canvas centre.
    static engine::Vector2 currencyAmountFlyToPosition;

    GAMESTATE gamestateToReturnAfterUnpause = GAMESTATE::NONE;

    int continueGameCounter = continueGameCountdownSeconds;
    bool continueGameMenuTimerActive = false;
    engine::RoutineHandle routineGameContinue;
    std::string shareText;
    bool takingScreenshot = false;

    engine::RoutineHandle routineCurrencyCounter;
    bool routineCurrencyCounterActive = false;
    bool hasCoinDoubler = false;
    int giftReward = 0;

    void Init() override;

    // ---- Boot, main menu, device (UIManager.cpp) ----
    void OnLocalManagersInitialized();
    void OnCanvasConfigUpdated();
    void OnObjectPoolsInitialized();
    void TweenOutTransitionOverlay();
    void TweenInTransitionOverlay();
    void ShowMainMenu();
    void HideMainMenu();
    void MainMenuPlayClicked();
    void MainMenuToGameplay();
    void MainMenuSettingsClicked();
    void MainMenuGooglePlayGamesClicked();
    void OnDeviceBackButtonClicked();
    void OnGameWentToBackground();
    void OnGameCameToForeground();
    void ShowQualityLevelIndicator();
    void HideQualityLevelIndicator();
    // A popup finished showing or hiding; nothing waits for it.
    void PopupAnimationDone() {}

    // ---- HUD, pause, level completed (UIManagerHud.cpp) ----
    void ShowIngameMenu();
    void HideIngameMenu();
    void InitLevelHud();
    void UpdateLevelProgressBar(float _percentage);
    void OnScoreUpdated(int64_t _score);
    void ShowBonusMessage(const std::string& _text);
    void HideIngameTutorialText();
    void IngamePauseClicked();
    void Pause();
    void PauseMenuUnpauseClicked();
    void Unpause();
    void ShowLevelCompletedMenu();
    void LevelCompletedPlayClicked();
    void HideLevelCompletedMenu();

    // ---- Continue offer (UIManagerContinue.cpp) ----
    void OnGameEnded();
    void ShowContinueGameMenu();
    void HideContinueGameMenu();
    void ContinueGameMenuBackgroundClicked();
    void ContinueGameMenuContinueWithVideoClicked();
    void ContinueGameMenuContinueWithCurrencyClicked();
    void ContinueGameMenuCloseClicked();
    void ContinueGamePlay();
    void OnRewardedAdCompleted();
    void OnRewardedAdCancelled();

    // ---- Game-end menu (UIManagerGameEnd.cpp) ----
    void ShowGameEndMenu(bool _shouldShowVideo);
    void HideGameEndMenu();
    void GameEndMenuHomeClicked();
    void GameEndMenuShareScoreClicked();
    // The share picture has been captured: written to the save folder and shared.
    void GameEndShareScreenshot();
    void GameEndMenuRateGameClicked();
    void GameEndMenuLeaderboardsClicked();
    void GameEndMenuAchievementsClicked();
    // The best single-run score the game-end menu compares with.
    int64_t BestScore() const;

    // ---- Sign-in, leaderboard panel, recording (UIManagerSocial.cpp) ----
    void UpdateGameOverLeaderboard(LEADERBOARD_ID _leaderBoard);
    void OnLeaderboardUsernamesUpdated();
    void GameEndMenuLeaderboardTimeClicked();
    void GameEndMenuLeaderboardStartClicked();
    // The sign-in prompt's own button over the panel.
    void GameEndMenuLeaderboardSignInClicked();
    void OnGooglePlayGamesLogInStatusChanged();
    void ScreenrecordClicked();
    void OnScreenRecordingSupported();
    void OnScreenRecordingNotSupported();
    // The rows the panel shows now (the driver reads them).
    std::vector<UIScrollViewItem*> gameEndMenuLeaderboardRows;

    // ---- Coin counter and flying coins (UIManagerCurrency.cpp) ----
    void InitCurrencyAmount(Currency::TYPE _currency);
    void ShowCurrencyAmount();
    void HideCurrencyAmount();
    void OnCurrencyAmountUpdated(Currency::TYPE _currency, int _newAmount, int _oldAmount);
    void CreateFlyingCurrency(Currency::TYPE _currency, int _amount, engine::Vector2 _centerPosition,
                              float _maxOffsetFromCenter, engine::Vector2 _targetPosition, bool _addCurrencyWhenDone,
                              float _startDelay);
    void CreateIngameFlyingCurrency(const engine::Vector3& _position);
    void CurrencyAmountClicked();
    // The amount the counter shows now, as a number (the label adds the icon).
    int ShownCurrencyAmount() const { return shownCurrencyAmount; }

    // ---- Gift menu (UIManagerGift.cpp) ----
    void MainMenuGiftClicked();
    void GameEndMenuGiftClicked();
    void ShowGiftMenu(bool _animate);
    void HideGiftMenu(bool _animate);
    void GiftMenuOpenGiftClicked();
    void GiftMenuWatchVideoClicked();
    void GiftMenuVideoWatched();
    void GiftMenuVideoNotWatched();
    void GiftMenuBackClicked();

    // ---- Settings popup (UIManagerSettings.cpp) ----
    void ShowSettingsMenu(bool _animate);
    void HideSettingsMenu(bool _animate);
    void SettingsCloseClicked();
    void SettingsMenuMusicClicked();
    void SettingsMenuSoundClicked();
    void SettingsMenuNotificationsClicked();
    void SettingsMenuVibrationClicked();
    void SettingsMenuLanguageClicked();
    void SettingsMenuLanguageBackClicked();
    void SettingsMenuSetLanguageClicked(int _language);
    void SettingsMenuCreditsClicked();
    void SettingsMenuCreditsBackClicked();
    void SettingsMenuHomepageClicked();
    void SettingsMenuFacebookClicked();
    void SettingsMenuTwitterClicked();
    void SettingsMenuInstagramClicked();
    void SettingsMenuMoreGamesClicked();
    void SettingsMenuPrivacyPolicyClicked();
    // The settings page shown now: "main", "languages", "credits", or empty when closed.
    std::string SettingsPageShown() const;

    // ---- Reminder offer (UIManagerNotificationMenu.cpp) ----
    // Whether leaving the gift menu leads to the offer instead of the main menu.
    bool NotificationMenuDue() const;
    void ShowNotificationMenu(bool _animate);
    void HideNotificationMenu(bool _animate);
    void NotificationMenuYesClicked();
    void NotificationMenuCloseClicked();
    void OnNotificationsEnabled(bool _enabled);

    // ---- Quit confirmation (UIManagerExitGame.cpp) ----
    void ShowExitGameMenu();
    void ExitGameMenuYesClicked();
    void ExitGameMenuNoClicked();

    // ---- Ball carousel and inventory panel (UIManagerInventory.cpp) ----
    InventoryCategory* focusedScrollViewInventoryCategory = nullptr;
    UIScrollViewItem* focusedScrollViewItem = nullptr;
    InventoryObject* focusedScrollViewInventoryObject = nullptr;
    void ShowInventoryCategory(int _category);
    void OnScrollViewFocused(UIScrollView* _scrollView, UIScrollViewItem* _scrollViewItem);
    void InventoryMenuSelectButtonClicked();
    void OnInAppPurchaseProcessWithVideoStarted();
    void OnInAppPurchaseProcessWithVideoFailed();
    void OnInAppPurchaseItemRewarded(const Purchase& _purchase, const Reward& _reward,
                                     int _rewardInventoryItemCategoryId, int _rewardInventoryItemId);
    void OnInAppPurchaseSuccess(const Purchase& _purchase);
    void OnInAppPurchaseFailed(const Purchase* _purchase);
    void ShowInventoryMenu(bool _animate);
    void HideInventoryMenu(bool _animate);
    void InventoryBackClicked();

    // ---- Cross-promotion panel (UIManagerCrosspromo.cpp) ----
    void OnCrosspromoAdAvailable(CrosspromoAd _ad);
    void OnCrosspromoAdShow(CrosspromoAd _ad);
    void OnCrosspromoAdClicked();
    void OnCrosspromoAdCloseClicked();
    bool CrosspromoMenuShowing() const;
    // The picture's size on the canvas: 0.85 of the canvas along the side the
    // canvas scales by (the width on a landscape screen), the other side
    // from the picture's proportions, shrunk where that would run off the canvas.
    static engine::Vector2 CrosspromoAdImageSize(float pictureWidth, float pictureHeight, engine::Vector2 canvasSize,
                                                 bool screenWiderThanTall, bool canvasScalesByWidth);

    // ---- Message overlay (UIManagerMessageOverlay.cpp) ----
    void ShowMessageOverlay(const std::string& _text, bool _showIcon, const std::string& _icon, bool _autoClose,
                            bool _iconRotate);
    void HideMessageOverlay();
    bool MessageOverlayShowing() const;

    // The panels of the main canvas, for the driver's list of open menus.
    std::vector<engine::SceneObject*> panels;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shared pieces of the handlers.
    GAMESTATE& State() const;
    void SetSignInButtonActive(bool active);
    void SetScreenRecordButtonVisibility(bool _visible);
    // The panel waits for a page: no rows, no scrolling, the spinning icon.
    void SetLeaderboardLoading();
    // Prompt and rows follow the sign-in status.
    void UpdateLeaderboardSignIn();
    void AttachSocialEvents();
    void DetachSocialEvents();
    void SetCurrencyButtonInteractable(bool interactable);
    void StopContinueCountdown();
    void SetContinueCountdown(int seconds);
    void EndContinueOfferToGameEnd();
    void ShowRateGamePrompt();
    bool RewardedAdAvailable() const;
    void FadeTransitionOverlay(const engine::Color& from, const engine::Color& to, bool switchOffWhenDone);
    // Settings: one page active, the toggles' glyphs from the stored settings,
    // every localised label of the canvas in the active language.
    void ShowSettingsPage(engine::SceneObject* page);
    void SetSettingsToggleGlyphs();
    void RelabelCanvas();
    void OpenSettingsLink(ANALYTICS_EVENT event, const char* address);
    // From the reminder offer back to the main menu over a fresh demo room.
    void NotificationMenuToMainMenu();

    // Counter and symbols.
    void SetCurrencyLabel(int amount);
    engine::Routine UpdateCurrencyAmount(Currency::TYPE _currency, int _newAmount, int _oldAmount,
                                         bool _animateCounter, float _startDelay);
    void LaunchFlyingSymbol(Currency::TYPE currency, engine::SceneObject* symbol, engine::Vector2 start,
                            engine::Vector2 target, bool addCurrencyWhenDone, float startDelay);
    // A symbol on its way. The tweens' calls name it by its place here, so
    // that they hold two words and a coin picked up in a run allocates
    // nothing. A symbol keeps its place, so the list is as long as the pool.
    struct FlyingSymbol {
        engine::SceneObject* symbol = nullptr;
        Currency::TYPE currency{};
        engine::Vector2 start{0.0f};
        engine::Vector2 target{0.0f};
        float flySeconds = 0.0f;
        float flyDelay = 0.0f;
        bool addCurrencyWhenDone = false;
    };
    std::vector<FlyingSymbol> flyingSymbols;
    size_t FlyingSymbolSlot(engine::SceneObject* symbol);
    void FlySymbol(size_t slot);
    void LandSymbol(size_t slot);
    void OpenGiftRevealed();
    void PopInGiftButtons();

    // Timed routines.
    engine::Routine ContinueGameCountdownTimer(int _from, int _to, bool _gameStartCountdown);
    engine::Routine WaitAndCloseMessageOverlay();
    // Back from the service's own screens: a sign-out made there reaches the game.
    engine::Routine WaitAndCheckSocialLoginStatus();
    // ---- menus2: continue, game end, coins, gift (routines of those files) ----
    // The sponsor notice before a rewarded video, then the video.
    engine::Routine WaitBeforeAd(bool _rewarded);
    // ---- end menus2 ----

    void StartMessageIconHop();

    // The carousel's side of the purchases.
    void AttachInventoryEvents();
    void DetachInventoryEvents();
    void ClearInventoryCarousel();
    void SetCarouselScrollable();
    // The purchase manager hears of a video's end first and puts up its
    // message in the same frame; that end must not take the message down.
    bool PurchaseMessageJustShown() const;
    static constexpr uint64_t kNoFrame = ~uint64_t{0};
    uint64_t purchaseMessageFrame = kNoFrame;

    int shownCurrencyAmount = 0;
};
