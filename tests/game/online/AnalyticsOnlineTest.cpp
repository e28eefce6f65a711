// The game's analytics reaching a real velmora-server: what is dropped
// before consent, every event by its name with its parameters (the menus';
// the games service's for a signed-in player; the videos' and the
// cross-promotion's from a service that hands them out), events of a launch
// without the service sent by the next, the bound and a damaged queue file
// in the save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "AdsMenuFlow.h"
#include "BinaryRun.h"
#include "OnlineMenuFlow.h"
#include "data/InAppPurchaseManager.h"
#include "gameplay/pools/PoolObjectKinds.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/games/SignInDialog.h"
#include "services/AchievementsManager.h"
#include "services/AdConsentManager.h"
#include "services/SocialManager.h"

namespace {

namespace fs = std::filesystem;
using velmora::testing::ServiceUnderTest;
using velmora::testing::StoredEvent;
using velmora::testing::StoreKind;
using Params = std::map<std::string, std::string>;

// Plays the game against a velmora-server started for the test and compares what the server stored
// with what each action should have sent. The menu tests are tables of Step: TakeSteps acts them
// out and joins their expected events into one list, and only at the end is that list compared, in
// order, with the stored events of this launch's session. Expected is the form both sides are
// brought to. The first-launch and queue-file tests drive HeadlessGame or the real binary
// themselves, to cover consent, a service that is down, and a queue file left in the save folder.
struct Expected {
    std::string name;
    Params params;
};

std::vector<Expected> AsExpected(const std::vector<StoredEvent>& stored) {
    std::vector<Expected> events;
    for (const StoredEvent& event : stored) events.push_back({event.name, event.params});
    return events;
}

// Each event starts on a new line, so the text can follow a heading; a bought ball reads
// "IAP_Purchase_Completed id=BALL_BASIC". Parameters come in key order, as std::map holds them.
std::string Describe(const std::vector<Expected>& events) {
    std::string text;
    for (const Expected& event : events) {
        text += "\n  " + event.name;
        for (const auto& [key, value] : event.params) text += " " + key + "=" + value;
    }
    return text;
}

// The whole maps are compared, so an extra parameter counts as a difference as much as a wrong
// one, and {} matches only an event sent without any. Comparing two vectors finds this operator
// because it stands in Expected's own namespace.
bool operator==(const Expected& a, const Expected& b) { return a.name == b.name && a.params == b.params; }
// GoogleTest finds this by the argument's type and uses it to print an Expected in a failure
// instead of its raw bytes.
void PrintTo(const Expected& event, std::ostream* out) { *out << Describe({event}); }

std::string QueueFileIn(const std::string& folder) {
    return folder + "/" + AnalyticsManager::kQueueFileName;
}

// ---- Every event, through the menus, as the service stores it ----

// One thing the player does and the events it sends, in order.
struct Step {
    // Shown through SCOPED_TRACE with a failure inside act, which names the step.
    const char* what;
    std::function<void()> act;
    // Empty for an action that must send nothing; an event sent there after all shifts the final
    // list and fails the comparison.
    std::vector<Expected> events;
};

// Takes the steps in order; gives the events they send, in order, or none
// when a step failed fatally (the test ends there).
std::optional<std::vector<Expected>> TakeSteps(const std::vector<Step>& steps) {
    std::vector<Expected> expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // An ASSERT that fails inside act only leaves the lambda, so the loop has to ask. Later
        // steps build on the state this one should have reached and would fail for no reason of
        // their own.
        if (::testing::Test::HasFatalFailure()) return std::nullopt;
        expected.insert(expected.end(), step.events.begin(), step.events.end());
    }
    return expected;
}

class AnalyticsOnlineTest : public OnlineMenuFlow {
protected:
    void ClickAndSettle(const char* button) {
        // A failed click returns from this helper alone; TakeSteps notices it after the step. The
        // half second of frames lets the menu answer before the next step looks for a button.
        ASSERT_TRUE(Click(button)) << button;
        game.Step(kSecond / 2);
    }

    // The steps take the same frames on every run; waiting for the service
    // in between would let a run roll on for as long as the answer takes.
    void RunSteps(const std::vector<Step>& steps) {
        const std::optional<std::vector<Expected>> expected = TakeSteps(steps);
        if (!expected) return;
        EXPECT_TRUE(StepUntilService([&] { return ThisSessionsEvents().size() >= expected->size(); }));
        int frames = 0;  // anything sent after those would show in these three seconds
        // The predicate counts its own calls and ends the wait once it has been asked more than 3
        // * kSecond times; the result is of no interest.
        StepUntilService([&] { return ++frames > 3 * kSecond; });
        const std::vector<Expected> stored = AsExpected(ThisSessionsEvents());
        EXPECT_EQ(stored, *expected) << "stored:" << Describe(stored) << "\nexpected:" << Describe(*expected);
    }

    // The gift's back button pops in a while after the reward.
    void LeaveTheGift() {
        ASSERT_TRUE(game.StepUntil([&] { return CanClick("GiftBackButton"); }, 6 * kSecond));
        ClickAndSettle("GiftBackButton");
    }
};

TEST_F(AnalyticsOnlineTest, EveryEventReachesTheServiceByItsNameWithItsParameters) {
    constexpr int kBalls = INVENTORY_CATEGORY_IDS::BALLS;
    InAppPurchaseManager& shop = InAppPurchaseManager::Instance();
    // The order of the table is part of the test: each step begins in the menu, with the coins,
    // best score and settings that the ones before it left. A step put in between changes what
    // later ones meet, for instance the 40 points the second run's total builds on.
    const std::vector<Step> steps = {
        {"a first launch, the consent answered yes",
         [] {},
         {{"Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_On", {}}, {"Initializing", {}}, {"Main_Menu", {}}}},
        {"the settings open", [&] { ClickAndSettle("SettingsButton"); }, {{"Settings_Menu", {}}}},
        {"music off", [&] { ClickAndSettle("SettingsMusicButton"); }, {{"Settings_Music_Off", {}}}},
        {"sound off", [&] { ClickAndSettle("SettingsSoundButton"); }, {{"Settings_Sound_Off", {}}}},
        {"the language page", [&] { ClickAndSettle("SettingsLanguageButton"); }, {{"Settings_Language_Menu", {}}}},
        {"back from it", [&] { ClickAndSettle("LanguageBackButton"); }, {{"Settings_Menu", {}}}},
        {"the credits", [&] { ClickAndSettle("SettingsCreditsButton"); }, {{"Settings_Credits_Menu", {}}}},
        {"back from them", [&] { ClickAndSettle("CreditsBackButton"); }, {{"Settings_Menu", {}}}},
        {"a language chosen",
         [&] {
             // Choosing a language leads back to the settings without another Settings_Menu,
             // unlike the back button above: the next step presses a settings button, yet just two
             // events are expected here.
             ClickAndSettle("SettingsLanguageButton");
             ClickAndSettle("LanguageButton0");
         },
         {{"Settings_Language_Menu", {}}, {"Settings_Language_Activated", {}}}},
        {"the website", [&] { ClickAndSettle("SettingsHomepageButton"); }, {{"Link_Website", {}}}},
        {"the privacy policy", [&] { ClickAndSettle("SettingsPrivacyPolicyButton"); }, {{"Link_PrivacyPolicy", {}}}},
        {"the settings close", [&] { ClickAndSettle("SettingsCloseButton"); }, {}},
        {"a ball bought with coins",
         [&] {
             // Enough for BALL_BASIC, but the rest must be short of BALL_COMMON in the next step
             // and of a continue after the crash, which is to go straight to the game-end menu.
             SetCoins(100);
             shop.Buy(PURCHASE_ID::BALL_BASIC, kBalls, 1);
         },
         {{"IAP_Purchase_Completed", {{"id", "BALL_BASIC"}}}}},
        {"a ball the coins do not reach", [&] { shop.Buy(PURCHASE_ID::BALL_COMMON, kBalls, 9); },
         {{"IAP_Purchase_Failed", {{"Error", ""}}}}},
        {"a run", [&] { ClickAndSettle("PlayButton"); }, {{"Playing", {}}}},
        {"paused", [&] { ClickAndSettle("PauseButton"); }, {{"Pause", {}}}},
        {"resumed", [&] { ClickAndSettle("ResumeButton"); }, {{"Unpause", {}}}},
        {"a crash without coins or video",
         [&] {
             ASSERT_TRUE(PlayUntilCrash());
             // Set between the crash and the end screen, so the scores sent are known whatever the
             // run earned. Board 1 takes the best and board 2 the running total; after a first run
             // both are 40.
             GameManager::Instance().score = 40;  // the first run's score is the best and the total
             ASSERT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU);
         },
         {{"Leaderboards_Send_Score", {{"Leaderboard", "1"}, {"Score", "40"}}},
          {"Leaderboards_Send_Score", {{"Leaderboard", "2"}, {"Score", "40"}}},
          {"GameEnd_Menu", {}}}},
        {"home", [&] {
             ASSERT_TRUE(game.StepUntil([&] { return CanClick("GameEndHomeButton"); }, 3 * kSecond));
             ClickAndSettle("GameEndHomeButton");
             ASSERT_TRUE(StepUntilState(GAMESTATE::MAIN_MENU, 3 * kSecond));
         },
         {{"Main_Menu", {}}}},
        {"the gift", [&] {
             Ui().MainMenuGiftClicked();
             ASSERT_EQ(State(), GAMESTATE::GIFT_MENU);
             ClickAndSettle("GiftOpenButton");
         },
         {{"Gift_Menu", {}}, {"Gift_Open", {}}}},
        {"the gift menu left: the reminders offered", [&] { LeaveTheGift(); }, {{"Notification_Menu", {}}}},
        {"the offer declined", [&] { ClickAndSettle("NotificationCloseButton"); },
         {{"Main_Menu", {}}, {"Settings_Notifications_Off", {}}}},
        {"a day later, another gift and the offer taken",
         [&] {
             // 100,000 seconds are about 27.8 hours, more than a day, so the next gift is due.
             HelperManager::SetUnixTimeOverride(HelperManager::UnixTimeNow() + 100'000);
             // At 0 the offer comes back with this one gift although it was just declined.
             Data().SetGiftsBeforeNotificationPermission(0);
             Ui().MainMenuGiftClicked();
             ClickAndSettle("GiftOpenButton");
             LeaveTheGift();
             // The order differs from declining: yes records the setting and then shows the main
             // menu, while the close button shows the menu first.
             ClickAndSettle("NotificationYesButton");
         },
         {{"Gift_Menu", {}},
          {"Gift_Open", {}},
          {"Notification_Menu", {}},
          {"Settings_Notifications_On", {}},
          {"Main_Menu", {}}}},
        {"the settings again", [&] { ClickAndSettle("SettingsButton"); }, {{"Settings_Menu", {}}}},
        {"music on", [&] { ClickAndSettle("SettingsMusicButton"); }, {{"Settings_Music_On", {}}}},
        {"sound on", [&] { ClickAndSettle("SettingsSoundButton"); }, {{"Settings_Sound_On", {}}}},
        {"reminders off", [&] { ClickAndSettle("SettingsNotificationsButton"); }, {{"Settings_Notifications_Off", {}}}},
        {"reminders on", [&] { ClickAndSettle("SettingsNotificationsButton"); }, {{"Settings_Notifications_On", {}}}},
        // The vibration toggle is hidden from players; its handler still reports.
        {"vibration off", [&] { Ui().SettingsMenuVibrationClicked(); }, {{"Settings_Vibration_Off", {}}}},
        {"vibration on", [&] { Ui().SettingsMenuVibrationClicked(); }, {{"Settings_Vibration_On", {}}}},
        {"Facebook", [&] { ClickAndSettle("SettingsFacebookButton"); }, {{"Link_Facebook", {}}}},
        {"Twitter", [&] { ClickAndSettle("SettingsTwitterButton"); }, {{"Link_Twitter", {}}}},
        {"Instagram", [&] { ClickAndSettle("SettingsInstagramButton"); }, {{"Link_Instagram", {}}}},
        {"more games", [&] { ClickAndSettle("SettingsMoreGamesButton"); }, {{"Link_MoreGames", {}}}},
        {"the settings closed again", [&] { ClickAndSettle("SettingsCloseButton"); }, {}},
        {"a run that crashes with coins to go on", [&] {
             SetCoins(100);
             ASSERT_TRUE(PlayUntilCrash());
             ASSERT_EQ(AfterCrash(), GAMESTATE::CONTINUE_MENU);
             game.Step(kSecond / 2);  // the offer arrives before the finger does
         },
         {{"Playing", {}}, {"Continue_Menu", {}}}},
        {"going on for coins", [&] { ClickAndSettle("ContinuePayButton"); }, {{"Game_Continue_With_Currency", {}}}},
        {"the second crash ends it", [&] {
             // A run that has been continued once goes to GAME_END at its next crash, with no
             // second Continue_Menu in the list.
             ASSERT_TRUE(StepUntilState(GAMESTATE::GAME_END, 90 * kSecond)) << GameStateName(State());
             // 25 is below the best of 40, so board 1 hears nothing; board 2 gets 40 + 25 = 65.
             GameManager::Instance().score = 25;  // short of the best: only the total grows
             ASSERT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU);
             ASSERT_TRUE(game.StepUntil([&] { return CanClick("GameEndHomeButton"); }, 3 * kSecond));
             ClickAndSettle("GameEndHomeButton");
             ASSERT_TRUE(StepUntilState(GAMESTATE::MAIN_MENU, 3 * kSecond));
         },
         {{"Leaderboards_Send_Score", {{"Leaderboard", "2"}, {"Score", "65"}}},
          {"GameEnd_Menu", {}},
          {"Main_Menu", {}}}},
        {"the back key on the main menu, then no", [&] {
             Back();
             ASSERT_EQ(State(), GAMESTATE::EXITGAME_MENU);
             ClickAndSettle("ExitGameNoButton");
         },
         {{"ExitGame_Menu", {}}}},
        {"the back key again, then yes", [&] {
             Back();
             ClickAndSettle("ExitGameYesButton");
             // The test's frames go on after the game was told to quit, so
             // the session still sends.
             ASSERT_TRUE(engine::Application::QuitRequested());
             engine::Application::ResetQuit();
         },
         {{"ExitGame_Menu", {}}, {"Quit_Game", {}}}},
    };
    RunSteps(steps);
}

// The games service's events need a signed-in player.
class SignedInAnalyticsTest : public AnalyticsOnlineTest {
protected:
    void BeforeLaunch() override {
        AnalyticsOnlineTest::BeforeLaunch();
        // Set before the launch, because the sign-in offer that the first step accepts belongs to
        // it.
        HardwareManager::googlePlayServicesAvailable = true;
    }
};

TEST_F(SignedInAnalyticsTest, TheGamesServicesEventsReachTheServiceWithTheirParameters) {
    SocialManager& social = SocialManager::Instance();
    // Looked up again on each call, so the wait below reads the achievement's present state and
    // holds no pointer across frames.
    const auto achievement = [] { return AchievementsManager::Instance().GetAchievementById(ACHIEVEMENT::SCORE_500); };
    const std::vector<Step> steps = {
        {"signed in from the first launch's offer",
         [&] {
             ASSERT_TRUE(StepUntilService([&] { return social.Games().ShownDialog() != nullptr; }));
             ASSERT_TRUE(Click(engine::SignInDialog::kOkButton));
             ASSERT_TRUE(StepUntilService([&] { return social.IsLoggedInToGooglePlay(); }));
         },
         {{"Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_On", {}}, {"Initializing", {}}, {"Main_Menu", {}}}},
        {"a run of 500, the best and the total, and the achievement the service confirms",
         [&] {
             // With no coins the crash leads past the continue menu to the end screen, where the
             // scores are sent.
             SetCoins(0);
             ASSERT_TRUE(PlayUntilCrash());
             // 500 is the score that ACHIEVEMENT::SCORE_500 asks for, so one run fills it to 100
             // percent; as the first run it is also both the best and the total. The achievement's
             // event comes after GameEnd_Menu because it waits for the service to confirm.
             GameManager::Instance().score = 500;
             ASSERT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU);
             // The run is over: waiting for the answer here changes nothing else.
             ASSERT_TRUE(StepUntilService([&] { return achievement()->progress == 100.0f; }));
         },
         {{"Playing", {}},
          {"Leaderboards_Send_Score", {{"Leaderboard", "1"}, {"Score", "500"}}},
          {"Leaderboards_Send_Score", {{"Leaderboard", "2"}, {"Score", "500"}}},
          {"GameEnd_Menu", {}},
          {"Achievement_Updated", {{"Achievement", "1"}, {"Progress", "100"}}}}},
        {"the leaderboard screen", [&] { ClickAndSettle("GameEndLeaderboardsButton"); }, {{"Leaderboards_Show", {}}}},
        {"the achievement screen", [&] { ClickAndSettle("GameEndAchievementsButton"); }, {{"Achievements_Show", {}}}},
    };
    RunSteps(steps);
}

// ---- The ads' events, from a service that hands out a video and a promotion ----

// A later launch: the first one (the real game, offline) has settled the
// consent, so the cross-promotion may show.
class AdsAnalyticsTest : public AdsMenuFlow {
protected:
    void BeforeLaunch() override {
        const BinaryRun first = BinaryRun::Script(game.dataFolder, "wait 2\n");
        ASSERT_EQ(first.exitCode, 0) << first.out;
        SystemLinkHandler::SetLauncher({});
        AdsMenuFlow::BeforeLaunch();
    }
    void TearDown() override {
        // The launcher set above is process-wide; without this later tests would inherit it.
        SystemLinkHandler::UseSystemLauncher();
        AdsMenuFlow::TearDown();
    }
};

TEST_F(AdsAnalyticsTest, TheVideosAndThePromotionsEventsReachTheServiceWithTheirParameters) {
    const std::string picture = service->BaseUrl() + "/ads/pictures/promo.png";
    const Params promotion = {{"Ad", picture}, {"Url", "com.example.sunrise"}};
    const std::vector<Step> steps = {
        {"the promotion over the main menu",
         [&] { ASSERT_TRUE(game.StepUntil([&] { return Ui().CrosspromoMenuShowing(); }, 3 * kSecond)); },
         {{"Initializing", {}}, {"Main_Menu", {}}, {"Crosspromo_Ad_Show", promotion}}},
        {"its picture tapped", [&] { ASSERT_TRUE(Click("CrosspromoAdImage")); }, {{"Crosspromo_Ad_Clicked", promotion}}},
        {"closed", [&] { ASSERT_TRUE(Click("CrosspromoCloseButton")); }, {{"Crosspromo_Ad_Close", promotion}}},
        {"a crash with only a video to go on",
         [&] {
             // The video has to be loaded before the crash: without coins it is the only thing
             // that can bring up the continue menu.
             ASSERT_TRUE(StepUntilVideoLoaded()) << Network().LastError();
             SetCoins(0);
             ASSERT_TRUE(PlayUntilCrash());
             ASSERT_EQ(AfterCrash(), GAMESTATE::CONTINUE_MENU);
             game.Step(kSecond / 2);  // the offer arrives
         },
         {{"Playing", {}}, {"Continue_Menu", {}}}},
        {"the video closed early",
         [&] {
             // Closing the video early gives no continue, and the offer stays open: the next step
             // presses the same button again, after another video has loaded.
             ASSERT_TRUE(Click("ContinueVideoButton"));
             ASSERT_TRUE(game.StepUntil([&] { return Network().Playing(); }, kSecond));
             ASSERT_TRUE(CloseVideo());
         },
         {{"Ad_Rewarded_Show", {}}, {"Ad_Rewarded_Not_Completed", {}}}},
        {"the next one watched to its end",
         [&] {
             ASSERT_TRUE(StepUntilVideoLoaded()) << Network().LastError();
             ASSERT_TRUE(Click("ContinueVideoButton"));
             ASSERT_TRUE(StepUntilState(GAMESTATE::PLAYING_CONTINUE, 10 * kSecond)) << GameStateName(State());
         },
         {{"Ad_Rewarded_Show", {}}, {"Ad_Rewarded_Completed", {}}, {"Game_Continue_With_Video", {}}}},
        // Paused, the run cannot end while the events are gathered.
        {"paused, once the offer has gone",
         [&] {
             ASSERT_TRUE(game.StepUntil([&] { return CanClick("PauseButton"); }, kSecond));
             ASSERT_TRUE(Click("PauseButton"));
         },
         {{"Pause", {}}}},
    };
    const std::optional<std::vector<Expected>> expected = TakeSteps(steps);
    if (!expected) return;
    game.Step(3 * kSecond);  // each answer comes by the next frame
    std::vector<StoredEvent> thisLaunch;
    // The first launch ran on the same folder, and events it left in the queue may be sent by this
    // one under their own session; the filter keeps them out of the comparison.
    for (StoredEvent& event : velmora::testing::StoredEvents(*service))
        if (event.session == AnalyticsManager::Instance().Session()->SessionId()) thisLaunch.push_back(event);
    const std::vector<Expected> stored = AsExpected(thisLaunch);
    EXPECT_EQ(stored, *expected) << "stored:" << Describe(stored) << "\nexpected:" << Describe(*expected);
}

// ---- Consent: before it nothing is sent; after it, the outcome first ----

class FirstLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::NotificationService::Use(nullptr);
        SystemLinkHandler::SetLauncher({});
        // The options are global. They are reset first, since a reset after setting serviceUrl
        // would wipe it.
        LaunchOptions::Get() = LaunchOptions{};
        LaunchOptions::Get().serviceUrl = service.BaseUrl();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "server log:\n" << service.Log();
        LaunchOptions::Get() = LaunchOptions{};
        SystemLinkHandler::UseSystemLauncher();
    }

    // Steps a launched game until the service holds count events of its session.
    std::vector<Expected> SessionEvents(HeadlessGame& game, size_t count) {
        // Asks the service and the manager anew each time: there is no session until the consent
        // is answered, and until then the list is empty.
        const auto ofThisSession = [&] {
            std::vector<StoredEvent> events;
            const engine::AnalyticsSession* session = AnalyticsManager::Instance().Session();
            for (StoredEvent& event : velmora::testing::StoredEvents(service))
                if (session && event.session == session->SessionId()) events.push_back(std::move(event));
            return events;
        };
        // 5000 rounds of at least 2 ms give the service ten seconds or more of real time, which
        // frames stepped at full speed would not. On a timeout the loop just ends, and the
        // caller's comparison shows what is missing.
        for (int i = 0; i < 5000 && ofThisSession().size() < count; ++i) {
            game.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        game.Step(60);  // anything sent after those would show now
        // The service is a process of its own and needs real time; the frames on both sides of the
        // pause let the game send and take the answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        game.Step(180);
        return AsExpected(ofThisSession());
    }

    ServiceUnderTest service{StoreKind::Sqlite, {}, "no-ads"};
};

TEST_F(FirstLaunchTest, NothingLoggedDuringTheQuestionIsSentAndTheAnswerComesFirstOnceOnly) {
    struct Answer {
        bool openPrivacyPolicy;
        bool allowTargeted;
        const char* event;
    };
    const Answer answers[] = {
        {true, true, "Consent_PrivacyPolicy_Opened_Targeted_Ads_On"},
        {true, false, "Consent_PrivacyPolicy_Opened_Targeted_Ads_Off"},
        {false, true, "Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_On"},
        {false, false, "Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_Off"},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.event);
        // A fresh folder for each answer, as the question is put only while no answer is saved.
        const std::string folder = HeadlessGame::FreshFolder();
        {
            // The inner block ends this game before the second launch opens the same folder.
            HeadlessGame game(7, folder);
            // Set before Launch, or the harness would answer the question itself.
            game.answerConsent = false;
            game.Launch();
            ASSERT_TRUE(game.StepUntil([&] { return game.State() == GAMESTATE::AD_CONSENT; }));
            game.Step(30);
            // Whatever the game logs while the question waits goes nowhere.
            AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Main_Menu);
            AdConsentManager& consent = AdConsentManager::Instance();
            if (answer.openPrivacyPolicy) consent.AdConsentPrivacyPolicyClicked();
            if (answer.allowTargeted)
                consent.AdConsentYesClicked();
            else
                consent.AdConsentNoClicked();
            // The policy and the yes or no are given first, because OK is what closes the question
            // and sends them as one event.
            consent.AdConsentOkClicked();
            // Three events and no more: if the Main_Menu logged during the question had been kept,
            // it would stand here as a second one.
            EXPECT_EQ(SessionEvents(game, 3),
                      (std::vector<Expected>{{answer.event, {}}, {"Initializing", {}}, {"Main_Menu", {}}}))
                << "the first launch's language choice and the event during the question are dropped";
        }
        // Same folder, so the saved answer is found. Its session is a new one, which keeps the
        // first launch's events out of the list.
        HeadlessGame again(7, folder);
        again.Launch();
        EXPECT_EQ(SessionEvents(again, 2), (std::vector<Expected>{{"Initializing", {}}, {"Main_Menu", {}}}))
            << "a later launch is not asked and sends no answer";
        fs::remove_all(folder);
    }
}

TEST_F(FirstLaunchTest, TheBackKeyOnTheQuestionQuitsWithoutSendingOrKeepingAnything) {
    const std::string folder = HeadlessGame::FreshFolder();
    const std::string script = folder + "/back.script";
    // The script checks that the question is up before it presses back, so the run fails if the
    // game quits from somewhere else.
    std::ofstream(script) << "wait 2\nexpect state AD_CONSENT\nkey back\nwait 2\n";
    const BinaryRun run = BinaryRun::Of("--headless --seed 3 --data-dir " + folder + " --script " + script +
                                        " --service " + service.BaseUrl());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The service is new with the fixture, so no filter by session is needed: one event from
    // anywhere would fail this.
    EXPECT_TRUE(velmora::testing::StoredEvents(service).empty()) << "its Quit_Game came before the session";
    EXPECT_FALSE(fs::exists(QueueFileIn(folder)));
    fs::remove_all(folder);
}

// ---- A launch without the service, then one with it ----

TEST_F(FirstLaunchTest, EventsOfALaunchWhileTheServiceIsDownAreSentByTheNextLaunch) {
    // Kept so that the service can come back on the same port; the address in LaunchOptions, set
    // in SetUp, stays right for the second launch.
    const int port = service.Port();
    service.Stop();
    const std::string folder = HeadlessGame::FreshFolder();
    // The real game, quitting from its exit dialog: the back key twice.
    const BinaryRun offline = BinaryRun::Script(folder,
                                                "wait 3\nclick SettingsButton\nwait 1\nclick SettingsCloseButton\n"
                                                "wait 1\nkey back\nwait 1\nkey back\nwait 1\n",
                                                "--service " + service.BaseUrl());
    ASSERT_EQ(offline.exitCode, 0) << offline.out;
    ASSERT_TRUE(fs::exists(QueueFileIn(folder)));
    service.Start({"--port", std::to_string(port)});
    HeadlessGame game(7, folder);
    game.Launch();
    std::vector<std::string> names;
    // Eight are six from the offline run and two from this one. They belong to two sessions, so
    // the names are read from the whole store and not through SessionEvents.
    for (int i = 0; i < 5000 && names.size() < 8; ++i) {
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        names = velmora::testing::StoredEventNames(service);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_On", "Initializing",
                                               "Main_Menu", "Settings_Menu", "ExitGame_Menu", "Quit_Game",
                                               "Initializing", "Main_Menu"}))
        << "the first launch's events first, then this launch's";
    fs::remove_all(folder);
}

// ---- The queue file in the save folder ----

TEST(AnalyticsQueueFileTest, PastTheBoundTheOldestEventsOfTheFileAreDropped) {
    const std::string folder = HeadlessGame::FreshFolder();
    const size_t bound = engine::AnalyticsSession::kDefaultMaxQueuedEvents;
    nlohmann::json events = nlohmann::json::array();
    // Filled to exactly the bound, so each event the launch logs costs one of these and the size
    // stays the same; a shorter file would drop fewer.
    for (size_t i = 0; i < bound; ++i)
        events.push_back({{"name", "E" + std::to_string(i)}, {"params", nlohmann::json::object()},
                          {"time", 1798000000}, {"session", "earlier"}});
    std::ofstream(QueueFileIn(folder)) << nlohmann::json{{"events", events}}.dump();
    LaunchOptions::Get() = LaunchOptions{};  // offline: nothing leaves the queue
    {
        HeadlessGame game(7, folder);
        game.Launch();
        ASSERT_TRUE(game.StepUntil([&] { return game.State() == GAMESTATE::MAIN_MENU; }, 1800));
        const std::deque<engine::ServiceEvent>& pending = AnalyticsManager::Instance().Session()->Pending();
        ASSERT_EQ(pending.size(), bound);
        EXPECT_EQ(pending.front().name, "E3") << "the consent answer, Initializing and Main_Menu pushed out E0 to E2";
        EXPECT_EQ(pending.back().name, "Main_Menu");
    }
    fs::remove_all(folder);
}

TEST_F(FirstLaunchTest, ADamagedQueueFileIsSetAsideAndTheGameGoesOnSending) {
    const std::string folder = HeadlessGame::FreshFolder();
    // Cut off in the middle of a string, so it cannot be parsed as JSON.
    std::ofstream(QueueFileIn(folder)) << "{\"events\":[{\"name\":\"Main_Me";
    {
        HeadlessGame game(7, folder);
        game.Launch();
        // The broken file's event does not come back; the launch's own three arrive as from an
        // empty queue.
        EXPECT_EQ(SessionEvents(game, 3), (std::vector<Expected>{{"Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_On", {}},
                                                                {"Initializing", {}},
                                                                {"Main_Menu", {}}}));
    }
    size_t setAside = 0;
    // rfind from position 0 matches only at the start of the name, and each match adds 1 as a
    // bool; what follows the dash is left open.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        setAside += entry.path().filename().string().rfind(std::string(AnalyticsManager::kQueueFileName) + ".damaged-", 0) == 0;
    EXPECT_EQ(setAside, 1u);
    fs::remove_all(folder);
}

}  // namespace
