// The settings popup of the main menu, played through the headless game:
// taps go to the buttons by name, the back key through the key queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsLog.h"
#include "MenuFlow.h"
#include "data/LocalizationManager.h"
#include "device/AudioManager.h"
#include "platform/core/Application.h"
#include "platform/notify/NotificationService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"
#include "ui/SystemLinkHandler.h"
#include "ui/TimerButton.h"

namespace {

// Plays the settings popup and the quit dialog by clicks and the back key, then compares the game
// state, the label texts and the logged events. The notification service and the link launcher are
// static, so they are set before the launch and the launcher is put back afterwards.
class SettingsMenuTest : public MenuFlow {
protected:
    // With an empty launcher SystemLinkHandler still remembers the last address, which is what the
    // links test reads.
    void BeforeLaunch() override {
        engine::NotificationService::Use(nullptr);
        SystemLinkHandler::SetLauncher({});
    }
    // The launcher outlives the fixture; left empty, it would carry over into later tests of the
    // same process.
    void TearDown() override {
        SystemLinkHandler::UseSystemLauncher();
        MenuFlow::TearDown();
    }

    // Expects to start on the main menu with no popup in the way. An ASSERT in a helper returns
    // from the helper only, so after a failure here the calling test goes on and fails at its next
    // click.
    void OpenSettings() {
        ASSERT_TRUE(Click("SettingsButton"));
        ASSERT_EQ(State(), GAMESTATE::SETTINGS_MENU);
        game.Step(kSecond / 2);  // the popup has come in
    }
    // Counts over the whole log, so the numbers add up within a test: a popup opened a second time
    // gives 2.
    int Count(const std::string& event) const {
        const std::vector<std::string> events = LoggedEvents();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // A null label yields a text that matches no glyph, so the comparison fails readably instead
    // of crashing.
    std::string Glyph(const engine::ui::Text* label) const { return label ? label->GetText() : "<none>"; }
    // Searches by object name below the main canvas and takes the first match. Labels on closed
    // popups and hidden pages are found too, which the language test needs. An unknown name comes
    // back inside the text, so the failed comparison tells which label was not found.
    std::string LabelOf(const std::string& name) {
        std::vector<engine::ui::Text*> labels;
        Ui().canvasMain->Object().GetComponentsInChildren(labels, true);
        for (const engine::ui::Text* label : labels)
            if (label->Object().Name() == name) return label->GetText();
        return "<no label " + name + ">";
    }
    // The state returns to MAIN_MENU at once, while the popup is switched off only after it has
    // moved out. Tests therefore wait for this separately.
    bool PopupGone() { return !Ui().settingsMenu->Object().ActiveSelf(); }

};

TEST_F(SettingsMenuTest, TwoFastTapsOpenThePopupOnceAndTwoOnCloseCloseItOnce) {
    std::string why;
    const auto button = engine::ui::LocateButton("SettingsButton", why);
    ASSERT_TRUE(button) << why;
    // The button is located once and tapped twice with no frames stepped here in between, so the
    // second tap aims at the old place although the first has already opened the popup.
    Tap(*button);
    Tap(*button);
    EXPECT_EQ(State(), GAMESTATE::SETTINGS_MENU);
    EXPECT_EQ(Count("Settings_Menu"), 1);
    game.Step(kSecond / 2);
    EXPECT_EQ(Ui().SettingsPageShown(), "main");

    const auto close = engine::ui::LocateButton("SettingsCloseButton", why);
    ASSERT_TRUE(close) << why;
    Tap(*close);
    Tap(*close);
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
    ASSERT_TRUE(game.StepUntil([&] { return PopupGone(); }, kSecond));
    EXPECT_TRUE(CanClick("PlayButton")) << "the main menu takes taps again";
    EXPECT_EQ(Count("Settings_Menu"), 1);

    // Called twice in one go, as a late second tap would, it still opens once.
    Ui().MainMenuSettingsClicked();
    // The first call raises the count from 1 to 2; if the second opened the popup as well, it
    // would be 3.
    Ui().MainMenuSettingsClicked();
    EXPECT_EQ(Count("Settings_Menu"), 2);
}

TEST_F(SettingsMenuTest, TogglesFlipTheirSettingGlyphAndEventBothWays) {
    // The member pointers let one loop serve three toggles: setting is called on the DataManager,
    // and label is looked up in the UIManager.
    struct Toggle {
        const char* button;
        bool (DataManager::*setting)() const;
        engine::ui::Text* UIManager::*label;
        const char* onGlyph;
        const char* offGlyph;
        const char* onEvent;
        const char* offEvent;
    };
    const Toggle toggles[] = {
        {"SettingsMusicButton", &DataManager::GetSettingsMusicEnabled, &UIManager::settingsMenuMusicButtonLabel, "r",
         "s", "Settings_Music_On", "Settings_Music_Off"},
        {"SettingsSoundButton", &DataManager::GetSettingsSoundEnabled, &UIManager::settingsMenuSoundButtonLabel, "G",
         "F", "Settings_Sound_On", "Settings_Sound_Off"},
        {"SettingsNotificationsButton", &DataManager::GetSettingsNotificationsEnabled,
         &UIManager::settingsMenuNotificationButtonLabel, "p", "q", "Settings_Notifications_On",
         "Settings_Notifications_Off"},
    };
    OpenSettings();
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.button);
        // Two flips cover both directions from either starting value and leave the setting as it
        // was. With music on, the first click turns "r" into "s" and logs Settings_Music_Off; the
        // second brings back "r" and logs Settings_Music_On.
        for (int flip = 0; flip < 2; ++flip) {
            const bool was = (Data().*t.setting)();
            EXPECT_EQ(Glyph(Ui().*t.label), was ? t.onGlyph : t.offGlyph);
            ASSERT_TRUE(Click(t.button));
            EXPECT_EQ((Data().*t.setting)(), !was);
            EXPECT_EQ(Glyph(Ui().*t.label), was ? t.offGlyph : t.onGlyph);
            EXPECT_EQ(LoggedEvents().back(), was ? t.offEvent : t.onEvent);
        }
    }
    EXPECT_EQ(State(), GAMESTATE::SETTINGS_MENU) << "toggles leave the state alone";
}

TEST_F(SettingsMenuTest, SwitchingTheSoundOffClicksAndSwitchingItOnIsSilent) {
    AudioManager& audio = AudioManager::Instance();
    OpenSettings();
    // Opening the popup may have started this same sound. It has to run out first, or the check
    // after the click could hear the old one.
    ASSERT_TRUE(game.StepUntil([&] { return !audio.soundfxButtonToggle.IsPlaying(); }, 2 * kSecond));
    ASSERT_TRUE(Click("SettingsSoundButton"));
    EXPECT_FALSE(Data().GetSettingsSoundEnabled());
    EXPECT_TRUE(audio.soundfxButtonToggle.IsPlaying()) << "the click comes before the sound goes off";
    // The click from switching off must end here, or it would be taken for a click from switching
    // on.
    ASSERT_TRUE(game.StepUntil([&] { return !audio.soundfxButtonToggle.IsPlaying(); }, 2 * kSecond));
    ASSERT_TRUE(Click("SettingsSoundButton"));
    EXPECT_TRUE(Data().GetSettingsSoundEnabled());
    EXPECT_FALSE(audio.soundfxButtonToggle.IsPlaying()) << "the sound was still off when the click came";
}

TEST_F(SettingsMenuTest, TheVibrationToggleIsHiddenAndItsSettingKept) {
    OpenSettings();
    EXPECT_FALSE(CanClick("SettingsVibrationButton"));
    EXPECT_TRUE(Data().GetSettingsVibrationEnabled());
}

TEST_F(SettingsMenuTest, TheBackKeyOnAnyPageClosesTheWholePopup) {
    for (const char* page : {"", "SettingsLanguageButton", "SettingsCreditsButton"}) {
        SCOPED_TRACE(page);
        OpenSettings();
        if (*page) {
            ASSERT_TRUE(Click(page));
        }
        // For a page reached by a button this checks only that the main page was left; the next
        // test checks which page came.
        EXPECT_NE(Ui().SettingsPageShown(), *page ? "main" : "");
        Back();
        EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
        // The next round clicks a button on the main menu, so the popup has to be out of the way
        // first.
        ASSERT_TRUE(game.StepUntil([&] { return PopupGone(); }, kSecond));
    }
    // Opened again, it starts on its main page.
    OpenSettings();
    // The last round was closed from the credits page, so a page remembered across closing would
    // show here.
    EXPECT_EQ(Ui().SettingsPageShown(), "main");
}

TEST_F(SettingsMenuTest, PagesComeAndGoWithoutChangingTheState) {
    OpenSettings();
    const struct {
        const char* button;
        const char* page;
        const char* event;
    } steps[] = {{"SettingsLanguageButton", "languages", "Settings_Language_Menu"},
                 {"LanguageBackButton", "main", "Settings_Menu"},
                 {"SettingsCreditsButton", "credits", "Settings_Credits_Menu"},
                 {"CreditsBackButton", "main", "Settings_Menu"}};
    // The order matters: each back button sits on the page that the step before it opened. Coming
    // back logs Settings_Menu again, just as opening the popup does.
    for (const auto& step : steps) {
        ASSERT_TRUE(Click(step.button));
        EXPECT_EQ(Ui().SettingsPageShown(), step.page) << step.button;
        EXPECT_EQ(LoggedEvents().back(), step.event) << step.button;
        EXPECT_EQ(State(), GAMESTATE::SETTINGS_MENU);
    }
    // Both texts are read with the main page showing again, as LabelOf also reaches hidden pages.
    EXPECT_NE(LabelOf("CreditsMakers").find("Tessaly"), std::string::npos);
    EXPECT_NE(LabelOf("CreditsLibraries").find("SDL"), std::string::npos);
}

TEST_F(SettingsMenuTest, ChoosingALanguageRelabelsEveryTextAtOnce) {
    const std::vector<std::string> languages = LocalizationManager::Instance().GetLanguages();
    // The order below uses the fixed indices 0 to 5, so the size has to be right before any of
    // them is looked up.
    ASSERT_EQ(languages.size(), 6u);
    // English first and last, so that every other language is met coming from it.
    std::vector<int> order{1, 2, 3, 4, 5, 0};
    for (int language : order) {
        SCOPED_TRACE(languages[static_cast<size_t>(language)]);
        OpenSettings();
        ASSERT_TRUE(Click("SettingsLanguageButton"));
        ASSERT_TRUE(Click("LanguageButton" + std::to_string(language)));
        EXPECT_EQ(LocalizationManager::Instance().GetActiveLanguage(), language);
        EXPECT_EQ(Ui().SettingsPageShown(), "main");
        EXPECT_EQ(Glyph(Ui().settingsMenuLanguageButtonLabel), languages[static_cast<size_t>(language)]);
        const struct {
            const char* label;
            const char* key;
        } texts[] = {{"SettingsTitle", "SETTINGS"},          {"SettingsMusicButtonCaption", "MUSIC"},
                     {"SettingsCreditsButtonLabel", "CREDITS"}, {"NotificationQuestion", "NOTIFICATION_QUESTION"},
                     {"ExitGameQuestion", "EXIT_GAME_QUESTION"}, {"GiftButtonTimer", "OPEN"}};
        // Several of these labels lie outside the popup, in the dialogs and on the gift button, so
        // a relabelling that reached only the open page would fail.
        for (const auto& t : texts) EXPECT_EQ(LabelOf(t.label), LocalizationManager::Get(t.key)) << t.label;
        ASSERT_TRUE(Click("SettingsCloseButton"));
        game.Step(kSecond / 2);
    }
    // Not a table lookup gone wrong: the words themselves.
    EXPECT_EQ(LabelOf("SettingsTitle"), "Settings");
    // The order ended on language 0, so English is active here, and this goes straight from it to
    // language 1. Fixed words are needed because the loop compares labels with the same table they
    // are filled from and would not notice a wrong entry.
    OpenSettings();
    ASSERT_TRUE(Click("SettingsLanguageButton"));
    ASSERT_TRUE(Click("LanguageButton1"));
    EXPECT_EQ(LabelOf("SettingsTitle"), "Einstellungen");
    EXPECT_EQ(LabelOf("GiftButtonTimer"), "Öffnen");
}

TEST_F(SettingsMenuTest, TheLinksOpenTheMakersPagesThroughTheLinkHandler) {
    OpenSettings();
    const struct {
        const char* button;
        const char* address;
        const char* event;
    } links[] = {{"SettingsHomepageButton", GameConfig::DEVELOPER_HOMEPAGE_URL, "Link_Website"},
                 {"SettingsFacebookButton", GameConfig::DEVELOPER_FACEBOOK_URL, "Link_Facebook"},
                 {"SettingsTwitterButton", GameConfig::DEVELOPER_TWITTER_URL, "Link_Twitter"},
                 {"SettingsInstagramButton", GameConfig::DEVELOPER_INSTAGRAM_URL, "Link_Instagram"},
                 {"SettingsMoreGamesButton", GameConfig::DEVELOPER_STORE_URL, "Link_MoreGames"},
                 {"SettingsPrivacyPolicyButton", GameConfig::DEVELOPER_PRIVACY_POLICY_URL, "Link_PrivacyPolicy"}};
    // A link leaves the popup open, so one visit serves the whole table. Only the latest address
    // and event are read, which is why both checks come right after each click.
    for (const auto& link : links) {
        ASSERT_TRUE(Click(link.button));
        EXPECT_EQ(SystemLinkHandler::LastOpened(), link.address) << link.button;
        EXPECT_EQ(LoggedEvents().back(), link.event) << link.button;
    }
}

// ---- The quit confirmation ----

TEST_F(SettingsMenuTest, TheBackKeyOnTheMainMenuAsksBeforeQuitting) {
    Back();
    EXPECT_EQ(State(), GAMESTATE::EXITGAME_MENU);
    // The dialog and the background behind it are separate objects. Both must come and go
    // together, or the menu would stay covered after a No.
    EXPECT_TRUE(Ui().exitGameMenu->ActiveSelf() && Ui().dialogBackground->ActiveSelf());
    EXPECT_FALSE(CanClick("PlayButton")) << "the dialog keeps taps off the menu";
    ASSERT_TRUE(Click("ExitGameNoButton"));
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
    EXPECT_FALSE(Ui().exitGameMenu->ActiveSelf() || Ui().dialogBackground->ActiveSelf());
    EXPECT_FALSE(engine::Application::QuitRequested());

    Back();
    ASSERT_TRUE(Click("ExitGameYesButton"));
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The request stays set until it is reset. Left standing, it would satisfy the next check
    // without the back key doing anything. The dialog is still open at this point, so Back acts as
    // a Yes.
    engine::Application::ResetQuit();
    Back();
    EXPECT_TRUE(engine::Application::QuitRequested()) << "a second back key confirms";
    // One event from the Yes button and one from the back key; the earlier No logged none.
    EXPECT_EQ(Count("Quit_Game"), 2);
    // The flag is static, so a request left behind would reach the next test in the process.
    engine::Application::ResetQuit();
}

}  // namespace
