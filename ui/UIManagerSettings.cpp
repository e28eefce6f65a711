// The settings popup of the main menu: music, sound and reminder toggles,
// the language list, the credits, and the maker's pages. Page changes inside
// the popup leave the game state alone; opening and closing follow the
// usual transitional states, so a double tap does nothing twice.
#include <vector>

#include "app/frame/GameConfig.h"
#include "data/DataManager.h"
#include "data/LocalizationManager.h"
#include "data/Localize.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "device/NotificationManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "ui/Popup.h"
#include "ui/SystemLinkHandler.h"
#include "ui/TimerButton.h"
#include "ui/UIManager.h"

namespace {

// A label that is not set up is skipped, so the toggles still work without it.
void SetGlyph(engine::ui::Text* label, bool on, const char* onGlyph, const char* offGlyph) {
    if (label) label->SetText(on ? onGlyph : offGlyph);
}

void PlaySound(SOUND sound) { AudioManager::Instance().PlaySound(sound, 0.0f, false); }

}  // namespace

// The click is heard even when the tap is then ignored, because the sound comes before the state
// check.
void UIManager::MainMenuSettingsClicked() {
    PlaySound(SOUND::BUTTON_CLICK);
    // Opening settles at once, so a repeated tap finds SETTINGS_MENU rather
    // than the loading state: only the main menu opens the popup.
    if (State() != GAMESTATE::MAIN_MENU) return;
    State() = GAMESTATE::LOADING_SETTINGS_MENU;
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    ShowSettingsMenu(true);
}

// Glyphs and language name are read afresh on each opening. The reminder setting, for one, can
// change while the popup is closed: declining the reminder offer switches it off without touching
// this glyph, and OnNotificationsEnabled updates the glyph only in SETTINGS_MENU.
void UIManager::ShowSettingsMenu(bool /*_animate*/) {
    SetSettingsToggleGlyphs();
    if (settingsMenuLanguageButtonLabel)
        settingsMenuLanguageButtonLabel->SetText(LocalizationManager::Instance().GetActiveLanguageName());
    // Closing leaves the last page active, so without this the popup could open again on the
    // languages or the credits.
    ShowSettingsPage(settingsSubmenuMain);
    if (settingsMenu) settingsMenu->Show(false);
    State() = GAMESTATE::SETTINGS_MENU;
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Menu);
}

// Leaves the game state to the caller, unlike ShowSettingsMenu, which sets it itself.
// SettingsCloseClicked does so right after this call.
void UIManager::HideSettingsMenu(bool /*_animate*/) {
    if (settingsMenu) settingsMenu->Hide(false);
}

void UIManager::SettingsCloseClicked() {
    PlaySound(SOUND::BACK_BUTTON_CLICK);
    // Closing settles at once too: a second tap on the leaving popup finds MAIN_MENU.
    if (State() != GAMESTATE::SETTINGS_MENU) return;
    State() = GAMESTATE::LOADING_MAIN_MENU;
    HideSettingsMenu(true);
    State() = GAMESTATE::MAIN_MENU;
}

// The stored settings are the source of the glyphs. The toggle handlers below therefore save a new
// value as well as drawing it, or the next opening would show the old one.
void UIManager::SetSettingsToggleGlyphs() {
    const DataManager& data = DataManager::Instance();
    SetGlyph(settingsMenuMusicButtonLabel, data.GetSettingsMusicEnabled(), ICON_MUSIC_ON, ICON_MUSIC_OFF);
    SetGlyph(settingsMenuSoundButtonLabel, data.GetSettingsSoundEnabled(), ICON_SOUNDS_ON, ICON_SOUNDS_OFF);
    SetGlyph(settingsMenuNotificationButtonLabel, data.GetSettingsNotificationsEnabled(), ICON_NOTIFICATION_ON,
             ICON_NOTIFICATION_OFF);
    SetGlyph(settingsMenuVibrationButtonLabel, data.GetSettingsVibrationEnabled(), ICON_VIBRATION_ON,
             ICON_VIBRATION_OFF);
}

// Switches on the given page and switches off the others in the same pass, so two pages are not
// left on together. Pages that are not set up are skipped, and a null argument hides those that
// are.
void UIManager::ShowSettingsPage(engine::SceneObject* page) {
    for (engine::SceneObject* p : {settingsSubmenuMain, settingsSubmenuLanguages, settingsSubmenuCredits})
        if (p) p->SetActive(p == page);
}

// Gives an empty string when the popup is missing or neither shown nor on its way in. The popup is
// tested first because a page keeps its own active flag after closing. "main" is also the answer
// when neither of the other two pages is active.
std::string UIManager::SettingsPageShown() const {
    if (!settingsMenu || !settingsMenu->IsShownOrShowing()) return {};
    if (settingsSubmenuLanguages && settingsSubmenuLanguages->ActiveSelf()) return "languages";
    if (settingsSubmenuCredits && settingsSubmenuCredits->ActiveSelf()) return "credits";
    return "main";
}

// ---- Toggles: the click comes first, so switching the sound off is heard ----

void UIManager::SettingsMenuMusicClicked() {
    PlaySound(SOUND::BUTTON_TOGGLE);
    DataManager& data = DataManager::Instance();
    // The new value is the opposite of the stored one, not of what the glyph shows. It is then
    // saved, applied to the running music, drawn and logged, all from the same variable, so these
    // cannot disagree.
    const bool on = !data.GetSettingsMusicEnabled();
    data.SetSettingsMusicEnabled(on);
    AudioManager::Instance().SetMusic(on);
    SetGlyph(settingsMenuMusicButtonLabel, on, ICON_MUSIC_ON, ICON_MUSIC_OFF);
    AnalyticsManager::Instance().LogEvent(on ? ANALYTICS_EVENT::Settings_Music_On : ANALYTICS_EVENT::Settings_Music_Off);
}

void UIManager::SettingsMenuSoundClicked() {
    PlaySound(SOUND::BUTTON_TOGGLE);
    DataManager& data = DataManager::Instance();
    // Same steps as for the music, but here the order of the first line matters: once
    // SetSound(false) has run, the toggle click would come too late.
    const bool on = !data.GetSettingsSoundEnabled();
    data.SetSettingsSoundEnabled(on);
    AudioManager::Instance().SetSound(on);
    SetGlyph(settingsMenuSoundButtonLabel, on, ICON_SOUNDS_ON, ICON_SOUNDS_OFF);
    AnalyticsManager::Instance().LogEvent(on ? ANALYTICS_EVENT::Settings_Sound_On : ANALYTICS_EVENT::Settings_Sound_Off);
}

// Unlike the other toggles, this one neither saves the setting nor draws the glyph. It only asks
// the manager for a change, and the result arrives through OnNotificationsEnabled, so a request
// that does not succeed is not shown as done.
void UIManager::SettingsMenuNotificationsClicked() {
    PlaySound(SOUND::BUTTON_TOGGLE);
    // The glyph follows the manager's announcement (OnNotificationsEnabled).
    if (DataManager::Instance().GetSettingsNotificationsEnabled()) {
        AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Notifications_Off);
        NotificationManager::Instance().DisableLocalNotifications();
    } else {
        // Logs the wish to switch reminders on, before the manager has answered; the event does
        // not prove that they were enabled.
        AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Notifications_On);
        NotificationManager::Instance().EnableLocalNotifications();
    }
}

void UIManager::SettingsMenuVibrationClicked() {
    PlaySound(SOUND::BUTTON_TOGGLE);
    DataManager& data = DataManager::Instance();
    const bool on = !data.GetSettingsVibrationEnabled();
    data.SetSettingsVibrationEnabled(on);
    SetGlyph(settingsMenuVibrationButtonLabel, on, ICON_VIBRATION_ON, ICON_VIBRATION_OFF);
    if (on) {
        AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Vibration_On);
        // Switching on answers with a short buzz, so the player feels the effect. It comes after
        // the new value is stored; switching off stays still.
        HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    } else {
        AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Vibration_Off);
    }
}

// ---- Pages ----

void UIManager::SettingsMenuLanguageClicked() {
    // Only the page changes. The state stays SETTINGS_MENU, so the close button still works from
    // the language list.
    PlaySound(SOUND::BUTTON_CLICK);
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Language_Menu);
    ShowSettingsPage(settingsSubmenuLanguages);
}

void UIManager::SettingsMenuLanguageBackClicked() {
    PlaySound(SOUND::BACK_BUTTON_CLICK);
    // The same event that ShowSettingsMenu logs, so its count covers returns to the main page as
    // well as openings of the popup.
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Menu);
    ShowSettingsPage(settingsSubmenuMain);
}

// The language must be switched first, since everything after it fetches its text anew.
// RelabelCanvas reaches the labels that have a Localize component; the language name, the title
// and the gift timer are set separately. The popup then returns to its main page, where the new
// language name can be seen.
void UIManager::SettingsMenuSetLanguageClicked(int _language) {
    PlaySound(SOUND::BUTTON_CLICK);
    LocalizationManager& texts = LocalizationManager::Instance();
    texts.SetActiveLanguage(_language);
    RelabelCanvas();
    if (settingsMenuLanguageButtonLabel) settingsMenuLanguageButtonLabel->SetText(texts.GetActiveLanguageName());
    if (settingsMenuTitleLabel) settingsMenuTitleLabel->SetText(LocalizationManager::Get("SETTINGS"));
    if (mainMenuGiftTimerButton) mainMenuGiftTimerButton->UpdateLanguage();
    ShowSettingsPage(settingsSubmenuMain);
}

// Every label of the canvas that carries its text by key takes the new
// language at once, on screen or not.
void UIManager::RelabelCanvas() {
    // Without a canvas there is nothing to search, and the language change itself still stands.
    if (!canvasMain) return;
    std::vector<Localize*> labels;
    canvasMain->Object().GetComponentsInChildren(labels, true);
    for (Localize* label : labels) label->Refresh();
}

void UIManager::SettingsMenuCreditsClicked() {
    PlaySound(SOUND::BUTTON_CLICK);
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Credits_Menu);
    ShowSettingsPage(settingsSubmenuCredits);
}

void UIManager::SettingsMenuCreditsBackClicked() {
    PlaySound(SOUND::BACK_BUTTON_CLICK);
    // Returning from the credits counts as another Settings_Menu event, just as returning from the
    // languages does.
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Menu);
    ShowSettingsPage(settingsSubmenuMain);
}

// ---- The maker's pages, through the system's link handler ----

void UIManager::OpenSettingsLink(ANALYTICS_EVENT event, const char* address) {
    PlaySound(SOUND::BUTTON_CLICK);
    AnalyticsManager::Instance().LogEvent(event);
    SystemLinkHandler::OpenAddress(address);
}

void UIManager::SettingsMenuHomepageClicked() { OpenSettingsLink(ANALYTICS_EVENT::Link_Website, GameConfig::DEVELOPER_HOMEPAGE_URL); }
void UIManager::SettingsMenuFacebookClicked() { OpenSettingsLink(ANALYTICS_EVENT::Link_Facebook, GameConfig::DEVELOPER_FACEBOOK_URL); }
void UIManager::SettingsMenuTwitterClicked() { OpenSettingsLink(ANALYTICS_EVENT::Link_Twitter, GameConfig::DEVELOPER_TWITTER_URL); }
void UIManager::SettingsMenuInstagramClicked() {
    OpenSettingsLink(ANALYTICS_EVENT::Link_Instagram, GameConfig::DEVELOPER_INSTAGRAM_URL);
}
void UIManager::SettingsMenuMoreGamesClicked() { OpenSettingsLink(ANALYTICS_EVENT::Link_MoreGames, GameConfig::DEVELOPER_STORE_URL); }
void UIManager::SettingsMenuPrivacyPolicyClicked() {
    OpenSettingsLink(ANALYTICS_EVENT::Link_PrivacyPolicy, GameConfig::DEVELOPER_PRIVACY_POLICY_URL);
}
