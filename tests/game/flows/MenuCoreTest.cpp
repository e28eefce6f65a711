// The menu controller in the whole headless game: boot to the main menu,
// into a run, pause and resume, the level-completed menu into the next
// level, the back key in every state, double taps, bonus pop-ups and the
// rate prompt. Taps go through the real pointer path to named buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComponentScene.h"
#include "HeadlessGame.h"
#include "MenuFlow.h"
#include "app/frame/Manager.h"
#include "data/DataManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonLocator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"
#include "ui/RateGameDialog.h"
#include "ui/SystemLinkHandler.h"
#include "ui/UIManager.h"

namespace {

// Adds to the booted menu flow a count of started runs and a list of opened links. Both are hooked
// in before launch, so nothing the boot does escapes them.
class MenuCoreTest : public MenuFlow {
protected:
    void BeforeLaunch() override {
        // Takes the place of the system's launcher: it keeps the last argument, which is the link,
        // and reports success, so a test never opens a real page.
        SystemLinkHandler::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        GameManager::OnGameStarted.Attach(this, [this] { ++runsStarted; });
    }
    void TearDown() override {
        // The event and the launcher are static and both refer to this fixture, so they are
        // released before the base class tears the game down and before the fixture itself is
        // gone.
        GameManager::OnGameStarted.Detach(this);
        SystemLinkHandler::UseSystemLauncher();
        MenuFlow::TearDown();
    }

    // Adding a half rounds to the nearest whole frame, where a plain cast would cut off. At 60
    // frames a second, 0.375 s is 22.5 frames and becomes 23.
    void Seconds(float s) { game.Step(static_cast<int>(s * kSecond + 0.5f)); }
    // A null component counts as inactive, so a widget that was never wired fails the checks that
    // expect it shown but passes those that expect it hidden.
    static bool Active(const engine::Component* c) { return c && c->Object().ActiveInHierarchy(); }

    // Nobody steers, so the ball runs into a wall within a few seconds.
    void CrashAndWaitPastGameEnd() {
        // The second wait leaves the short game-end state for whichever menu follows: the continue
        // offer when there are coins to pay for it, else the game-end menu. A failed ASSERT
        // returns from this helper only, so callers check the state again.
        ASSERT_TRUE(StepUntilState(GAMESTATE::GAME_END, 60 * kSecond));
        ASSERT_TRUE(game.StepUntil([&] { return State() != GAMESTATE::GAME_END; }, 2 * kSecond));
    }
    // The ball's next step takes it over the goal line, as rolling there would.
    void ReachGoal() {
        GameManager& run = GameManager::Instance();
        // Needs a run in progress whose level has a goal; with a position of 0 the ball would be
        // put at the start.
        ASSERT_GT(run.currentLevelGoalPosition, 0.0f);
        run.ball->GetTransform().localPosition.z = run.currentLevelGoalPosition - 0.01f;
        ASSERT_TRUE(StepUntilState(GAMESTATE::LEVEL_COMPLETED, 10));
    }
    // A missing label gives a text that no test expects, so the comparison fails with a readable
    // message and the null is not followed.
    std::string Label(const engine::ui::Text* label) { return label ? label->GetText() : "<none>"; }

    int runsStarted = 0;
    std::vector<std::string> opened;
};

TEST_F(MenuCoreTest, BootEndsOnTheMainMenuOverTheDemoRoomWithItsButtons) {
    UIManager& ui = Ui();
    EXPECT_TRUE(Active(ui.mainMenu));
    EXPECT_FALSE(Active(ui.ingameHud));
    EXPECT_FALSE(Active(ui.transitionOverlayRect)) << "the overlay has faded away";
    EXPECT_TRUE(GameManager::Instance().demoMode);
    for (const char* name : {"PlayButton", "GiftButton", "SettingsButton", "SignInButton", "CurrencyButton"})
        EXPECT_TRUE(CanClick(name)) << name;
    // The amount is followed by the sprite tag of the coins display, so the expected text is built
    // from the same tag.
    EXPECT_EQ(Label(ui.currencyAmountLabel), "0" + ui.FindCurrencyDisplay(Currency::TYPE::COINS)->bigTextSpriteTag);
    EXPECT_EQ(Label(ui.ingameScoreLabel), "");
    EXPECT_EQ(Label(ui.currentLevelLabel), "1");
    EXPECT_EQ(Label(ui.nextLevelLabel), "2");
    EXPECT_FALSE(ui.rateGameDialog->IsOpen()) << "a fresh install is not asked for a rating";
}

TEST_F(MenuCoreTest, PlayStartsOneRunWithTheHudFromZeroHoweverOftenItIsPressed) {
    UIManager& ui = Ui();
    ASSERT_TRUE(Click("PlayButton"));
    // The first click hides the main menu, so further taps could not reach the button. The handler
    // is called directly to stand for presses that arrive late, and it has to ignore them outside
    // the main menu.
    ui.MainMenuPlayClicked();
    ui.MainMenuPlayClicked();
    EXPECT_EQ(runsStarted, 1);
    EXPECT_EQ(State(), GAMESTATE::PLAYING);
    EXPECT_TRUE(ui.hasCoinDoubler);
    EXPECT_FALSE(Active(ui.mainMenu));
    EXPECT_TRUE(Active(ui.ingameHud));
    EXPECT_FALSE(Active(ui.mainMenuGooglePlayGamesButton)) << "no sign-in button during a run";
    EXPECT_FALSE(ui.currencyAmountButton->interactable);
    EXPECT_EQ(Label(ui.ingameScoreLabel), "0");
    EXPECT_LT(ui.levelProgressBarRectTransform->GetSize().x, 2.0f) << "the bar starts empty";
    EXPECT_TRUE(ui.ingameTutorial->ActiveInHierarchy()) << "the drag hint shows at the start of a run";
    Seconds(1.0f);
    EXPECT_GT(ui.levelProgressBarRectTransform->GetSize().x, 0.0f) << "the bar follows the ball";
    EXPECT_LE(ui.levelProgressBarRectTransform->GetSize().x, UIManager::levelProgressBarWidth);
}

TEST_F(MenuCoreTest, TheHighestLevelsNumbersFitTheirBadgesOnOneLine) {
    Data().SetPlayerLevel(GameConfig::kMaxPlayerLevel);
    // The badges are filled when the level HUD is set up, so the new player level shows only after
    // this call. The next level, one above the maximum, is the largest number they have to hold.
    Ui().InitLevelHud();
    EXPECT_EQ(Label(Ui().nextLevelLabel), std::to_string(GameConfig::kMaxPlayerLevel + 1));
    for (engine::ui::Text* badge : {Ui().currentLevelLabel, Ui().nextLevelLabel}) {
        SCOPED_TRACE(badge->GetText());
        const engine::ui::TextLayout& layout = badge->Layout();
        EXPECT_EQ(layout.Lines().size(), 1u);
        EXPECT_LE(layout.Lines().front().width, badge->GetRectTransform().sizeDelta.x + 0.5f);
    }
}

TEST_F(MenuCoreTest, PausingStopsEverythingAndResumingRestoresTheStateExactly) {
    UIManager& ui = Ui();
    ASSERT_TRUE(Click("PlayButton"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_EQ(State(), GAMESTATE::PAUSED);
    EXPECT_TRUE(Active(ui.pauseMenu));
    EXPECT_TRUE(Active(ui.mainMenuGooglePlayGamesButton)) << "the sign-in button shows while paused";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    const int64_t score = GameManager::Instance().score;
    const float z = GameManager::Instance().ball->GetTransform().localPosition.z;
    // The finger of the drag hint is in mid-sweep after half a second, which makes it a probe for
    // tweens: if they ran on during the pause, its x would change.
    const float fingerX = ui.ingameTutorialFinger->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x;
    ui.IngamePauseClicked();  // a second press while paused only clicks
    Seconds(2.0f);
    // Score and positions are compared exactly, without tolerance, because two seconds of frames
    // at time scale 0 must add nothing at all.
    EXPECT_EQ(GameManager::Instance().score, score);
    EXPECT_EQ(GameManager::Instance().ball->GetTransform().localPosition.z, z);
    EXPECT_EQ(ui.ingameTutorialFinger->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x, fingerX)
        << "tweens stand still too";
    ASSERT_TRUE(Click("ResumeButton"));
    EXPECT_EQ(State(), GAMESTATE::PLAYING);
    EXPECT_FALSE(Active(ui.pauseMenu));
    EXPECT_FALSE(Active(ui.mainMenuGooglePlayGamesButton));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Seconds(0.2f);
    EXPECT_GT(GameManager::Instance().ball->GetTransform().localPosition.z, z) << "the ball rolls on";
}

TEST_F(MenuCoreTest, TheResumeButtonPopsToFullSizeWhileTheGameStandsStill) {
    ASSERT_TRUE(Click("PlayButton"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("PauseButton"));
    Seconds(0.5f);  // longer than the button's pop-in
    engine::SceneObject* resume = Ui().pauseMenu->Object().Find("ResumeButton");
    ASSERT_NE(resume, nullptr);
    // The time scale is 0 here, so the pop-in reaches full size only if it runs on time that
    // ignores the scale. Otherwise the button would stay at the size it started from.
    EXPECT_NEAR(resume->GetTransform().localScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(resume->GetTransform().localScale.y, 1.0f, 1e-4f);
    // A finger near the button's edge, not at its centre, reaches it.
    std::string why;
    const std::optional<engine::Vector2> centre = engine::ui::LocateButton("ResumeButton", why);
    ASSERT_TRUE(centre) << why;
    // The offset lies inside the button at full size but outside one that is still shrunk, so this
    // tap also proves that the touch area has grown with the picture.
    Tap(*centre + engine::Vector2(90.0f, 40.0f));
    EXPECT_EQ(State(), GAMESTATE::PLAYING);
}

// Paying for the continue sends the offer away over a quarter of a second;
// the game may be paused (back key, or the app sent away) before it is gone.
class PauseAsTheOfferLeaves : public MenuCoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseAsTheOfferLeaves, TheOfferFinishesLeavingAndThePauseMenuTakesTaps) {
    const bool byBackground = GetParam();
    // Enough coins for the paid continue; without them the crash would lead past the offer to the
    // game-end menu.
    SetCoins(30);
    ASSERT_TRUE(Click("PlayButton"));
    CrashAndWaitPastGameEnd();
    ASSERT_EQ(State(), GAMESTATE::CONTINUE_MENU);
    Seconds(0.5f);  // the offer has come in
    ASSERT_TRUE(Click("ContinuePayButton"));
    ASSERT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
    // Makes sure the pause falls while the offer is leaving. Were it already gone, the rest of the
    // test would pass without testing anything.
    ASSERT_TRUE(Ui().continueGameMenu->animating) << "still on its way out";
    if (byBackground) {
        engine::Application::NotifyPause(true);
        engine::Application::NotifyPause(false);
        game.Step();
    } else {
        Back();
    }
    ASSERT_EQ(State(), GAMESTATE::PAUSED);
    // Time stands still in the pause, so the offer can finish leaving only on unscaled time. Stuck
    // half-way, it would stay active above the pause menu and catch the taps meant for it.
    Seconds(0.5f);
    EXPECT_FALSE(Ui().continueGameMenu->Object().ActiveSelf()) << "the offer is gone, paused or not";
    EXPECT_FALSE(Ui().continueGameMenu->animating);
    ASSERT_TRUE(Click("ResumeButton")) << "nothing lies over the pause menu";
    EXPECT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
}

INSTANTIATE_TEST_SUITE_P(ByBackKeyOrBackground, PauseAsTheOfferLeaves, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // These names replace the default suffixes 0 and 1 in the test's
                             // name. They have to be unique and may hold no spaces or punctuation.
                             return info.param ? std::string("Background") : std::string("BackKey");
                         });

TEST_F(MenuCoreTest, TheBackKeyAndTheBackgroundPauseARunButNotAMenu) {
    UIManager& ui = Ui();
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    game.Step();
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU) << "a menu is left as it was";
    EXPECT_FALSE(Active(ui.pauseMenu));

    ASSERT_TRUE(Click("PlayButton"));
    Seconds(0.3f);
    Back();
    EXPECT_EQ(State(), GAMESTATE::PAUSED);
    Back();
    EXPECT_EQ(State(), GAMESTATE::PLAYING);
    engine::Application::NotifyPause(true);
    // Checked without a step in between: the pause must take effect inside the notification, as an
    // app sent away may not get another frame.
    EXPECT_EQ(State(), GAMESTATE::PAUSED);
    engine::Application::NotifyPause(false);
    game.Step(10);
    EXPECT_EQ(State(), GAMESTATE::PAUSED) << "coming back shows the pause menu with time stopped";
    EXPECT_TRUE(Active(ui.pauseMenu));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(MenuCoreTest, AContinuedRunPausesAndResumesAsAContinuedRun) {
    DataManager::Instance().SetCurrency(30, Currency::TYPE::COINS, false);
    ASSERT_TRUE(Click("PlayButton"));
    CrashAndWaitPastGameEnd();
    ASSERT_EQ(State(), GAMESTATE::CONTINUE_MENU);
    Seconds(0.5f);  // the popup has come in
    ASSERT_TRUE(Click("ContinuePayButton"));
    ASSERT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
    Seconds(0.5f);
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_EQ(State(), GAMESTATE::PAUSED);
    ASSERT_TRUE(Click("ResumeButton"));
    // Resuming goes back to the state that was paused and not simply to PLAYING, so the run is
    // still known as a continued one.
    EXPECT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
    // The key pauses the run, and the notification then finds it paused. If that second pause
    // stored the current state again, PAUSED would replace PLAYING_CONTINUE and the last Back
    // could not return to the run.
    Back();
    engine::Application::NotifyPause(true);  // already paused: nothing more happens
    engine::Application::NotifyPause(false);
    Back();
    EXPECT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
}

TEST_F(MenuCoreTest, AReachedGoalLeadsThroughTheLevelCompletedMenuIntoTheNextLevel) {
    UIManager& ui = Ui();
    ASSERT_TRUE(Click("PlayButton"));
    Seconds(0.5f);
    ReachGoal();
    ASSERT_TRUE(StepUntilState(GAMESTATE::LEVELCOMPLETED_MENU, 2 * kSecond));
    EXPECT_EQ(Label(ui.levelCompletedMenuLabel), "Level 1\n completed!");
    // The level goes up before the menu is answered, so the HUD underneath already shows 2 and 3
    // with an empty bar while the menu still names level 1.
    EXPECT_EQ(DataManager::Instance().GetPlayerLevel(), 2);
    EXPECT_EQ(Label(ui.currentLevelLabel), "2");
    EXPECT_EQ(Label(ui.nextLevelLabel), "3");
    EXPECT_EQ(ui.levelProgressBarRectTransform->GetSize().x, 0.0f);
    EXPECT_TRUE(Active(ui.ingameHud)) << "the HUD stays under the menu";
    // CanClick asks whether a pointer would get through to the button, which is a stricter
    // question than whether the button is active.
    EXPECT_FALSE(CanClick("PauseButton")) << "but its pause button cannot be reached";
    const int64_t scoreAtGoal = GameManager::Instance().score;
    Back();
    EXPECT_EQ(State(), GAMESTATE::LEVELCOMPLETED_MENU) << "the back key does nothing here";

    // The hint lasts between 3.3 and 3.7 seconds. Waiting it out first means that a hint seen
    // after the next click could only come from the new level.
    Seconds(3.5f);  // the first level's drag hint has run its course
    ASSERT_TRUE(Click("LevelCompletedPlayButton"));
    // The menu is gone after the click, so the second tap of a double tap is made by calling the
    // handler.
    ui.LevelCompletedPlayClicked();
    EXPECT_EQ(runsStarted, 2) << "one new run for a double tap";
    EXPECT_EQ(State(), GAMESTATE::PLAYING);
    EXPECT_FALSE(Active(ui.levelCompletedMenu));
    EXPECT_FALSE(ui.ingameTutorial->ActiveInHierarchy()) << "no drag hint on the next level";
    EXPECT_EQ(GameManager::Instance().currentLevel.id, 2);
    Seconds(0.5f);
    EXPECT_GE(GameManager::Instance().score, scoreAtGoal) << "the score is carried into the next level";
    EXPECT_EQ(Label(ui.ingameScoreLabel), std::to_string(GameManager::Instance().score));
}

TEST_F(MenuCoreTest, TheBackKeyDoesNothingInTransitionalAndBusyStates) {
    const GAMESTATE ignored[] = {
        GAMESTATE::LOADING_GAMEPLAY,       GAMESTATE::LOADING_MAIN_MENU,     GAMESTATE::LOADING_GIFT_MENU,
        GAMESTATE::LOADING_CONTINUE_MENU,  GAMESTATE::LOADING_GAMEEND_MENU,  GAMESTATE::OPENING_GIFT,
        GAMESTATE::OPENING_GIFT_WITH_VIDEO, GAMESTATE::CONTINUE_MENU_REWARDED_AD, GAMESTATE::LEVEL_COMPLETED,
        GAMESTATE::LEVELCOMPLETED_MENU,    GAMESTATE::RETURNING_TO_GAMEPLAY, GAMESTATE::GAME_END,
        GAMESTATE::SCREENRECORD_MENU,
    };
    for (const GAMESTATE state : ignored) {
        SCOPED_TRACE(GameStateName(state));
        // Only the state is set; no menu is opened for it. The main menu from the boot therefore
        // stays on screen throughout, and the checks show that the key changes neither the state
        // nor what is shown.
        GlobalManager::Instance().gameState = state;
        Back();
        EXPECT_EQ(State(), state);
        EXPECT_TRUE(Active(Ui().mainMenu));
        EXPECT_FALSE(Active(Ui().pauseMenu));
    }
}

TEST_F(MenuCoreTest, TheBackKeyLeadsHomeFromTheGameEndMenuAndIsIgnoredUnderAMessage) {
    UIManager& ui = Ui();
    ASSERT_TRUE(Click("PlayButton"));
    CrashAndWaitPastGameEnd();
    ASSERT_EQ(State(), GAMESTATE::GAMEEND_MENU) << "no coins, no video: straight to the game end";
    Back();
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
    EXPECT_TRUE(Active(ui.mainMenu));
    EXPECT_FALSE(Active(ui.gameEndMenu));

    ASSERT_TRUE(Click("PlayButton"));
    Seconds(0.3f);
    // With false as the fourth argument the message does not close by itself, so it is sure to be
    // showing when the key is pressed, and stays until it is hidden below.
    ui.ShowMessageOverlay("busy", true, UIManager::ICON_LOADING, false, true);
    Back();
    EXPECT_EQ(State(), GAMESTATE::PLAYING) << "the key is ignored while a message shows";
    ui.HideMessageOverlay();
    Back();
    EXPECT_EQ(State(), GAMESTATE::PAUSED);
}

TEST_F(MenuCoreTest, ASecondBonusCutsTheFirstShort) {
    UIManager& ui = Ui();
    ASSERT_TRUE(Click("PlayButton"));
    engine::Transform& bonus = ui.ingameBonusMessage->GetTransform();
    // Counted from this call, the second bonus comes at 0.1 s and the checks follow at 0.3, 0.45
    // and 0.85 s. For the second bonus those are 0.2 s, fully grown, 0.35 s, still holding, and
    // 0.75 s, shrunk again.
    ui.ShowBonusMessage("40");
    Seconds(0.1f);
    EXPECT_GT(bonus.localScale.x, 0.3f);
    ui.ShowBonusMessage("80");
    EXPECT_EQ(Label(ui.ingameBonusMessageLabel), "+80");
    // Checked before any step: the new bonus has to reset the scale at once. If the first one's
    // tweens were left running, two of them would work on the same scale.
    EXPECT_EQ(bonus.localScale, GameConfig::VECTOR3_NEAR_ZERO) << "the second starts from near zero";
    Seconds(0.2f);
    EXPECT_NEAR(bonus.localScale.x, 1.0f, 1e-3f);
    // Where the first pop-up would be shrinking, the second one holds.
    Seconds(0.15f);
    EXPECT_NEAR(bonus.localScale.x, 1.0f, 1e-3f);
    Seconds(0.4f);
    EXPECT_NEAR(bonus.localScale.x, 0.0001f, 1e-4f);
    EXPECT_TRUE(ui.ingameBonusMessage->ActiveInHierarchy()) << "it stays active at near-zero scale";
}

TEST_F(MenuCoreTest, TheRatePromptComesWithTheMainMenuFromTheEighthEndedRunOn) {
    UIManager& ui = Ui();
    // One run short of the eighth. The crash below ends the run and brings the count to 8, and the
    // prompt then appears with the next main menu.
    DataManager::Instance().SetTotalPlayedGames(7);
    ASSERT_TRUE(Click("PlayButton"));
    CrashAndWaitPastGameEnd();
    ASSERT_EQ(State(), GAMESTATE::GAMEEND_MENU);
    EXPECT_EQ(DataManager::Instance().GetTotalPlayedGames(), 8);
    ASSERT_TRUE(Click("GameEndHomeButton"));
    ASSERT_EQ(State(), GAMESTATE::MAIN_MENU);
    ASSERT_TRUE(ui.rateGameDialog->IsOpen());
    EXPECT_EQ(Label(ui.rateGameDialog->titleLabel), "Enjoying Velmora?");
    EXPECT_EQ(Label(ui.rateGameDialog->messageLabel), "Enjoying Velmora? Tap to rate it on Google Play");
    Back();
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU) << "the key closes the dialog and nothing else";
    // The key was pressed while the dialog was still coming in, so the wait has to cover the rest
    // of that movement and the whole way out.
    Seconds(0.8f);  // it finishes coming in, then leaves
    EXPECT_FALSE(ui.rateGameDialog->IsOpen());
    EXPECT_FALSE(Active(ui.rateGameDialog));

    ui.ShowMainMenu();  // asked again every time the main menu shows
    Seconds(0.5f);
    ASSERT_TRUE(Click("RateButton"));
    // Exactly one link in the list also shows that closing the dialog with the key before did not
    // open the store.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GameConfig::GAME_STORE_URL);
    Seconds(0.5f);
    EXPECT_FALSE(Active(ui.rateGameDialog));
    EXPECT_TRUE(CanClick("PlayButton"));
}

TEST_F(MenuCoreTest, TwoAutoClosingMessagesCloseThreeSecondsAfterTheFirst) {
    UIManager& ui = Ui();
    ui.ShowMessageOverlay("first", true, UIManager::ICON_OK, true, false);
    Seconds(1.0f);
    ui.ShowMessageOverlay("second", false, "", true, false);
    EXPECT_EQ(Label(ui.messageOverlayLabel), "second");
    EXPECT_FALSE(Active(ui.messageOverlayIcon)) << "the second message has no icon";
    // Now 2.9 s after the first message and 1.9 s after the second. The next wait reaches 3.1 s,
    // past the first timer; a timer restarted by the second message would have held on until 4 s.
    Seconds(1.9f);
    EXPECT_TRUE(ui.MessageOverlayShowing());
    Seconds(0.2f);
    EXPECT_FALSE(ui.MessageOverlayShowing()) << "the first message's timer closes whatever shows";
}

TEST_F(MenuCoreTest, TheMessageIconHopsOrSpinsAndRestsWhenHidden) {
    UIManager& ui = Ui();
    engine::ui::RectTransform& icon = *ui.messageOverlayIcon;
    ui.ShowMessageOverlay("", true, UIManager::ICON_WATCH_REWARDED_AD, false, false);
    EXPECT_EQ(Label(ui.messageOverlayIconLabel), UIManager::ICON_WATCH_REWARDED_AD);
    float highest = 0.0f;
    // Two seconds of single frames, to catch the top of a hop between the checks. The icon rests
    // at y 75 and must not sink below it; 60 units up make the 135 expected afterwards.
    for (int frame = 0; frame < 2 * kSecond; ++frame) {
        game.Step();
        highest = std::max(highest, icon.anchoredPosition.y);
        EXPECT_GE(icon.anchoredPosition.y, 75.0f - 1e-3f);
    }
    EXPECT_NEAR(highest, 135.0f, 1.0f) << "60 units up";
    ui.ShowMessageOverlay("", true, UIManager::ICON_LOADING, false, true);
    // The hop may be anywhere in the air when the second message comes. It has to be stopped and
    // the icon put back at once, or the icon would spin off its place.
    EXPECT_EQ(icon.anchoredPosition, UIManager::messageOverlayIconRestPosition);
    Seconds(0.375f);
    // A full turn takes 1.5 s. The tolerance covers rounding to whole frames: 23 frames at 60 a
    // second turn the icon by 92 degrees.
    EXPECT_NEAR(icon.GetTransform().LocalEulerAngles().z, -90.0f, 5.0f) << "a quarter turn in 0.375 s";
    ui.HideMessageOverlay();
    EXPECT_FALSE(engine::Tween::IsTweening(icon.Object()));
    EXPECT_FALSE(ui.MessageOverlayShowing());
}

TEST_F(MenuCoreTest, TheQualityCogsTurnOppositeWaysUntilHidden) {
    UIManager& ui = Ui();
    ui.ShowQualityLevelIndicator();
    EXPECT_TRUE(ui.qualityLevelIndicator->ActiveInHierarchy());
    Seconds(0.5f);
    // A quarter turn in half a second makes two seconds a turn. Angles come back signed here, so
    // the opposite directions show as -90 and 90.
    EXPECT_NEAR(ui.qualityLevelCogLeft->GetTransform().LocalEulerAngles().z, -90.0f, 2.0f);
    EXPECT_NEAR(ui.qualityLevelCogRight->GetTransform().LocalEulerAngles().z, 90.0f, 2.0f);
    ui.HideQualityLevelIndicator();
    EXPECT_FALSE(ui.qualityLevelIndicator->ActiveInHierarchy());
    // Hiding must end the tweens as well as deactivate the object, or they would go on turning
    // cogs that nobody sees.
    EXPECT_FALSE(engine::Tween::IsTweening(*ui.qualityLevelCogLeft));
}

}  // namespace

// A screen with a top inset lands flying coins lower by the inset.
TEST(MenuCanvas, CoinsLandBelowTheTopInset) {
    // Set before the launch because the landing place is worked out while the game starts up.
    engine::Application::SetSafeArea({20.0f, 0.0f, 0.0f, 0.0f});
    HeadlessGame game;
    game.Launch();
    ASSERT_TRUE(game.StepUntil([&] { return Manager::Instance().allLocalManagersInitialized; }, 20 * 60));
    game.Step(10);
    // The insets outlast this game, so they are cleared for the tests that follow. The landing
    // place checked below was fixed earlier and keeps the inset.
    engine::Application::SetSafeArea({});
    // 540 x 960 pixels on a 1080-unit-wide canvas: 2 units a pixel, 40 units of inset.
    EXPECT_EQ(UIManager::currencyAmountFlyToPosition, engine::Vector2(1080 * 0.5f - 100, 1920 * 0.5f - 40 - 130));
}

// The drag hint on its own: right, left, right, left, then gone.
TEST(DragHint, SweepsFourPassesFromPartWayInAndThenLeaves) {
    ComponentScene scene;
    UIManager& ui = UIManager::Instance();
    engine::ui::CanvasParts canvas = engine::ui::CreateCanvas(*scene.eng.Scenes().GetActiveScene(), "Canvas", {1080, 1920}, 0.0f);
    engine::ui::RectTransform& hud = engine::ui::CreateUiObject(canvas.object, "Hud");
    engine::ui::RectTransform& hint = engine::ui::CreateUiObject(hud.Object(), "Hint");
    engine::ui::RectTransform& finger = engine::ui::CreateUiObject(hint.Object(), "Finger");
    // No game is booted here: the HUD, the hint and the finger are wired by hand, which is enough
    // for ShowIngameMenu to start the sweep.
    ui.ingameHud = &hud;
    ui.ingameTutorial = &hint.Object();
    ui.ingameTutorialFinger = &finger.Object();
    ui.ShowIngameMenu();
    EXPECT_EQ(finger.anchoredPosition, engine::Vector2(-300.0f, -28.0f));
    scene.Step();
    // Right after the call the finger is still at the left end. A single frame then carries it
    // more than 10 units, since the first pass does not begin at its slow start.
    EXPECT_GT(finger.anchoredPosition.x, -300.0f + 10.0f) << "it starts part-way into its first pass";

    std::vector<float> turns;  // x where the finger changes direction
    float last = finger.anchoredPosition.x, direction = 1.0f;
    int frames = 1;
    // The limit of 300 frames, five seconds, keeps a hint that never leaves from hanging the test;
    // it then fails on the counts below.
    while (hint.Object().ActiveSelf() && frames < 300) {
        scene.Step();
        ++frames;
        const float x = finger.anchoredPosition.x;
        // The product is negative only when the finger moved against the current direction. Going
        // right from 299 to 297 gives -2, so 299 is stored as the turning point and the direction
        // flips. A frame without movement gives 0 and is no turn.
        if ((x - last) * direction < 0.0f) {
            turns.push_back(last);
            direction = -direction;
        }
        last = x;
    }
    // Four passes have three turns between them; the last pass ends with the hint gone and not
    // with another turn.
    ASSERT_EQ(turns.size(), 3u) << "four passes: right, left, right, left";
    EXPECT_NEAR(turns[0], 300.0f, 1.0f);
    EXPECT_NEAR(turns[1], -300.0f, 1.0f);
    EXPECT_NEAR(turns[2], 300.0f, 1.0f);
    // At 60 frames a second the bounds are 197 and 223 frames, that is 3.3 to 3.7 seconds with one
    // frame to spare on either side.
    EXPECT_GE(frames, 60 * 3.3f - 1);
    EXPECT_LE(frames, 60 * 3.7f + 1);
    EXPECT_FALSE(engine::Tween::IsTweening(finger.Object()));
}
